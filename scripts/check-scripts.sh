#!/usr/bin/env bash
# Fails when shellcheck finds fault with a shell script of the tree (every
# tracked *.sh); the scripts they source are followed from the tree's root.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v shellcheck >/dev/null; then
  echo "falta shellcheck (scripts/install-deps.sh lo instala) / shellcheck is not installed" >&2
  exit 1
fi
git ls-files -z '*.sh' | xargs -0 shellcheck --external-sources --source-path=. --

#!/usr/bin/env bash
# Fails when a tracked C++ source is not formatted as .clang-format says.
# Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.c')
if ((${#sources[@]} == 0)); then
  exit 0
fi
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "Hay fuentes sin formato / unformatted sources: run clang-format -i on the files above." >&2
  exit 1
fi

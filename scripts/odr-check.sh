#!/usr/bin/env bash
# The programs built once more with link-time optimisation, where the linker
# sees every translation unit together: two different types of one name in
# one program (a break of the one-definition rule that no single compile
# sees) is an error here.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset lto >/dev/null
cmake --build --preset lto
echo "LTO: sin tipos distintos con un mismo nombre."

#!/usr/bin/env bash
# Builds the sanitize preset (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs the whole test suite under it.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize -j "$(nproc)"

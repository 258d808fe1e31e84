#!/usr/bin/env bash
# Cross-builds Velmora's non-GUI layers, the qor tool, QOR.dll, the tests and
# the benchmarks for 32-bit Windows (preset "windows", build/windows/bin).
# Installs what is missing first; libsodium and Google Benchmark are built
# from Debian's source packages once and kept in build/windows/deps.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/windows-deps.sh
cmake --preset windows -DVELMORA_WARNINGS_AS_ERRORS=ON
cmake --build --preset windows

#!/usr/bin/env bash
# The 64-bit Windows stage of the test command: the windows-x64 preset's
# build (no benchmarks, no installer: that one stays 32-bit, as the QOR
# system's QOR.dll is), then under 64-bit Wine (wine64) its non-GUI suites
# and the front end's suite on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/windows-deps.sh
bash scripts/win32-deps.sh
cmake --preset windows-x64 -DVELMORA_WARNINGS_AS_ERRORS=ON
cmake --build --preset windows-x64

# The front end's tests take turns on their display (a resource lock), the
# others run beside them in the prefix of the programs without windows.
prefix="$PWD/build/windows-x64/wineprefix"
trap 'bash scripts/lib/wine-session.sh "$prefix" stop' EXIT
bash scripts/lib/wine-session.sh "$prefix" start
ctest --preset windows-x64 -j "$(nproc)"
echo "Windows de 64 bits: las pruebas pasan con velmora.exe, qor.exe y QOR.dll de 64 bits."

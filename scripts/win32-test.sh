#!/usr/bin/env bash
# The Windows front-end stage of the test command, after the Windows core
# stage: velmora.exe, the installer and the zip, then under Wine the layout
# and end-to-end tests of both windows (on Xvfb) and the silent install and
# uninstall of velmora-setup.exe.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/windows-deps.sh
bash scripts/win32-deps.sh
cmake --preset windows -DVELMORA_WARNINGS_AS_ERRORS=ON
cmake --build --preset windows --target velmora velmora-sample qor_tool win32_tests \
  velmora-setup velmora-zip
# What ships: stripped, its debug information apart, no path of this machine.
bash scripts/windows-release-check.sh build/windows
# The prefix of the programs without windows serves the test runner's look
# at every test program; its server goes with the run.
prefix="$PWD/build/windows/wineprefix"
trap 'bash scripts/lib/wine-session.sh "$prefix" stop' EXIT
bash scripts/lib/wine-session.sh "$prefix" start
ctest --preset windows -R '^win32\.' -j "$(nproc)"
echo "Windows: velmora.exe, build/windows/velmora-setup.exe y build/windows/velmora-$(
  sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)-win32.zip listos."

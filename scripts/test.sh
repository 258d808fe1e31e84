#!/usr/bin/env bash
# Installs what is needed, builds the default preset and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

VELMORA_WITH_TEST_DISPLAY=1 bash scripts/install-deps.sh
bash scripts/check-format.sh
bash scripts/check-scripts.sh
# Warnings are errors here, so no warning lands unnoticed.
cmake --preset default -DVELMORA_WARNINGS_AS_ERRORS=ON
cmake --build --preset default
bash scripts/odr-check.sh
bash scripts/package-test.sh
ctest --preset default -j "$(nproc)"
# The Ansible collection on 20 test hosts reached over SSH on loopback.
bash scripts/fleet-test.sh
bash scripts/sanitize.sh
bash scripts/fuzz.sh
bash scripts/windows-test.sh
bash scripts/win32-test.sh
bash scripts/windows-x64-test.sh

#!/usr/bin/env bash
# Start-up of velmora.exe beside a minimal Win32 program with one window and
# one label, both under Wine on a virtual X server, in one run (the driver
# starts them alternately): medians and their ratio; target 1.3 x.
#   bash scripts/bench-win32-startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/windows-deps.sh
bash scripts/win32-deps.sh
cmake --preset windows -DVELMORA_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset windows --target bench_win32_startup qor_tool >/dev/null

bin=build/windows/bin
prefix="$PWD/build/windows/wineprefix-bench"
run="scripts/lib/wine-gui-run.sh $prefix"
# velmora reads its key at start, as it does for a user: one made for the run.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
  set -euo pipefail
  $run $bin/qor.exe init >/dev/null || true
  $run $bin/bench_win32_startup.exe ${1:-15}
"

#!/usr/bin/env bash
# Start-up of velmora.exe beside a minimal Win32 program with one window and
# one label and beside the fair floor (that window with velmora.exe's imports,
# manifest, COM and common controls), all under Wine on a virtual X server,
# in one run (the driver starts them in turn): medians and ratios; target
# 1.3 x the fair floor.
#   bash scripts/bench-win32-startup.sh [RUNS [PROGRAM.exe...]]
# Further programs in build/windows/bin (a copy of an earlier velmora.exe,
# say) are timed in the same turns.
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
  $run $bin/bench_win32_startup.exe ${1:-15} ${*:2}
"

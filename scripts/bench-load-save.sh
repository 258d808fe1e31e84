#!/usr/bin/env bash
# Load + save of a working directory with 26 connections, on Linux and under
# Wine with the Windows build, in one run, so the two figures are comparable.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/windows-build.sh >/dev/null
cmake --preset default -DVELMORA_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset default --target bench_store bench_qor >/dev/null

filter='--benchmark_filter=LoadAndSave'
echo "== Linux =="
build/default/bin/bench_store "$filter"
echo "== Windows (Wine) =="
bash scripts/lib/wine-run.sh "$PWD/build/windows/wineprefix" build/windows/bin/bench_store.exe "$filter"

#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset: clang, ASan + UBSan) and runs
# each one for VELMORA_FUZZ_SECONDS (20) from a scratch copy of its corpus in
# fuzz/corpus/<target>/, so the tree is never changed. Fails on the first
# crash, sanitizer report or broken property; the input that did it is kept
# in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${VELMORA_FUZZ_SECONDS:-20}"
targets=(fuzz_file_header fuzz_decrypt_file fuzz_profile fuzz_record_loads)

cmake --preset fuzz
cmake --build --preset fuzz --target "${targets[@]}"

artifacts="$PWD/build/fuzz/artifacts"
mkdir -p "$artifacts"
# The targets write and sync small files on every input: memory-backed when possible.
base="${TMPDIR:-/tmp}"
if [[ -d /dev/shm && -w /dev/shm ]]; then
  base=/dev/shm
fi
scratch="$(mktemp -d "$base/velmora-fuzz-run.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

for target in "${targets[@]}"; do
  work="$scratch/$target"
  mkdir -p "$work/corpus" "$work/tmp"
  cp -R "fuzz/corpus/$target/." "$work/corpus/"
  echo "== $target: ${seconds} s from $(find "$work/corpus" -mindepth 1 -maxdepth 1 | wc -l) seed files"
  # -timeout: one input taking this long counts as a hang.
  if ! TMPDIR="$work/tmp" timeout --kill-after=10 "$((seconds + 120))" \
    "build/fuzz/bin/$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" "$work/corpus" >"$work/log" 2>&1; then
    tail -n 80 "$work/log" >&2
    echo "FALLO / FAILED: fuzz target $target; inputs in $artifacts" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$work/log" || true
done
echo "fuzz targets: no crash"

#!/usr/bin/env bash
# Start-up of velmora beside a minimal Qt Widgets program that shows one empty
# window: time from launch to the window shown (first paint), and peak
# resident memory of the idle window. Both run RUNS times, alternating, after
# one warm-up each; medians and ratios are printed.
# Targets: velmora within 1.2 x the time and 1.3 x the memory of the minimal one.
# The same minimal window with one line of text is measured too, for reference:
# the first text drawn loads a font, which the empty window never does.
#
#   bash bench/startup/measure.sh [BUILD_DIR] [RUNS]     (default build/default, 20)
#
# On the display of the session when there is one, else on Qt's offscreen
# platform; under xvfb-run it measures on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${1:-build/default}"
runs="${2:-20}"
bin="$build/bin"
for program in bench_startup_minimal bench_startup_velmora qor; do
  if [[ ! -x "$bin/$program" ]]; then
    echo "Falta $bin/$program: compile primero (cmake --build --preset default)." >&2
    exit 1
  fi
done

if [[ -z "${QT_QPA_PLATFORM:-}" && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  export QT_QPA_PLATFORM=offscreen
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# velmora reads its key at start, as it does for a user; never the real settings.
export XDG_CONFIG_HOME="$scratch/config"
"$bin/qor" init >/dev/null

run() {
  local launched
  launched="$(date +%s%N)"
  "$bin/$1" "$launched" "${@:2}" 2>/dev/null
}

run bench_startup_minimal >/dev/null
run bench_startup_velmora >/dev/null
for ((i = 0; i < runs; i++)); do
  run bench_startup_minimal >>"$scratch/minimal"
  run bench_startup_velmora >>"$scratch/velmora"
  run bench_startup_minimal --with-text >>"$scratch/text"
done

median() {
  sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$scratch/$1" | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

minimal_ms="$(median minimal shown_ms)"
velmora_ms="$(median velmora shown_ms)"
minimal_kib="$(median minimal peak_kib)"
velmora_kib="$(median velmora peak_kib)"
text_ms="$(median text shown_ms)"
text_kib="$(median text peak_kib)"
echo "platform: ${QT_QPA_PLATFORM:-session display}; medians of $runs runs"
awk -v mt="$minimal_ms" -v vt="$velmora_ms" -v mm="$minimal_kib" -v vm="$velmora_kib" \
    -v tt="$text_ms" -v tm="$text_kib" 'BEGIN {
  printf "%-22s %12s %16s\n", "", "shown (ms)", "peak memory (KiB)"
  printf "%-22s %12.1f %16d\n", "minimal Qt window", mt, mm
  printf "%-22s %12.1f %16d\n", "velmora frmMain", vt, vm
  printf "%-22s %12.2f %16.2f\n", "ratio velmora/minimal", vt / mt, vm / mm
  printf "targets: time <= 1.20 (%s), memory <= 1.30 (%s)\n",
         (vt / mt <= 1.2) ? "met" : "NOT met", (vm / mm <= 1.3) ? "met" : "NOT met"
  printf "for reference, the minimal window with one line of text: %.1f ms (%.2f), %d KiB (%.2f)\n",
         tt, tt / mt, tm, tm / mm
  printf "ratio velmora/minimal with text: time %.2f, memory %.2f\n", vt / tt, vm / tm
}'

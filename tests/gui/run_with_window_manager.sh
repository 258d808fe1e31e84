#!/usr/bin/env bash
# Runs a test program on a virtual X server (Xvfb) managed by openbox, so
# that windows get the frames and title bars a desktop gives them. Exits 77,
# which ctest reports as skipped, when either program is missing.
#
#   bash tests/gui/run_with_window_manager.sh PROGRAM [ARGUMENTS...]
set -uo pipefail

for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "Omitido: falta $tool (paquetes de Debian xvfb y openbox, que instala" \
      "scripts/install-deps.sh con VELMORA_WITH_TEST_DISPLAY=1). /" \
      "Skipped: $tool is not installed." >&2
    exit 77
  fi
done

scratch="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [[ -s "$scratch/display" ]] && break
  sleep 0.05
done
if [[ ! -s "$scratch/display" ]]; then
  echo "Xvfb no arrancó / did not start:" >&2
  cat "$scratch/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$(head -n1 "$scratch/display")"
export DISPLAY
# openbox keeps its settings and session files in the scratch folder.
XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
  openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5

QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch" "$@"

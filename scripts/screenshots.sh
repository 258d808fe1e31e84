#!/usr/bin/env bash
# Makes the README's pictures docs/frmMain.png and docs/frmUpdate.png: the
# main window opened on a sample working directory with a row clicked, and
# the edit dialog opened on that row, drawn on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

VELMORA_WITH_XVFB=1 bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target velmora-screenshots velmora-sample qor_tool

bin=build/default/bin
scratch="$(mktemp -d /tmp/velmora-muestra.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
# A key of its own: the user's settings are neither read nor made.
export XDG_CONFIG_HOME="$scratch/config"
"$bin/qor" init >/dev/null
"$bin/velmora-sample" "$scratch/trabajo" >/dev/null

mkdir -p docs
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
  "$bin/velmora-screenshots" "$scratch/trabajo" docs
echo "Capturas / screenshots: docs/frmMain.png docs/frmUpdate.png"

#!/usr/bin/env bash
# Makes the README's pictures of the Windows windows, docs/win32-frmMain.png
# and docs/win32-frmUpdate.png: velmora's Win32 front end under Wine on a
# virtual X server, opened on a sample working directory with a row clicked,
# and the edit dialog opened on that row.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/windows-deps.sh
bash scripts/win32-deps.sh
cmake --preset windows -DVELMORA_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset windows --target velmora-screenshots velmora-sample qor_tool

bin=build/windows/bin
scratch="$(mktemp -d /tmp/velmora-muestra.XXXXXX)"
# A prefix of its own: the key made here is nobody's settings.
prefix="$scratch/wineprefix"
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
# The sample lies on the prefix's drive C:, where a QOR system keeps its own.
work='C:\QOR\Datos'
# Wine shows the build machine's root as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

run="scripts/lib/wine-gui-run.sh $prefix"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
  set -euo pipefail
  $run $bin/qor.exe init >/dev/null
  $run $bin/velmora-sample.exe '$work' >/dev/null
  $run $bin/velmora-screenshots.exe '$work' '$(windows_path "$scratch")'
"
mkdir -p docs
convert "$scratch/frmMain.bmp" docs/win32-frmMain.png
convert "$scratch/frmUpdate.bmp" docs/win32-frmUpdate.png
echo "Capturas / screenshots: docs/win32-frmMain.png docs/win32-frmUpdate.png"

#!/usr/bin/env bash
# velmora-setup.exe under Wine, silently (/S), in a prefix of its own:
#   installer_test.sh SETUP.exe PREFIX default|qordll
# default: velmora.exe, qor.exe, the uninstaller and the Start-menu shortcut
# are installed, the stand-in QOR.dll and velmora-sample.exe are not.
# qordll (/QORDLL): those two as well. Either way the uninstaller, also
# silent, leaves neither files, shortcut nor registry keys behind.
set -euo pipefail

setup=$(realpath "$1")
WINEPREFIX=$(realpath -m "$2")
export WINEPREFIX
mode=$3
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
wineboot --init >/dev/null 2>&1
wineserver --wait

drive="$WINEPREFIX/drive_c"
target="$drive/VelmoraPrueba"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmora.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora'
failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FALLO: $what"; failures=$((failures + 1)); fi
}
# The checks below, called through check() by name.
# shellcheck disable=SC2317
absent() { [[ ! -e "$1" ]]; }
# shellcheck disable=SC2317
registered() { wine reg query "$key" /reg:32 >/dev/null 2>&1; }
# shellcheck disable=SC2317
unregistered() { ! registered; }

options=(/S)
[[ "$mode" == qordll ]] && options+=(/QORDLL)
wine "$setup" "${options[@]}" '/D=C:\VelmoraPrueba'
wineserver --wait

for file in velmora.exe qor.exe uninstall.exe; do
  check "$file installed" test -f "$target/$file"
done
for file in QOR.dll velmora-sample.exe; do
  if [[ "$mode" == qordll ]]; then
    check "$file installed when asked for" test -f "$target/$file"
  else
    check "$file not installed by default" absent "$target/$file"
  fi
done
check "Start-menu shortcut" test -f "$shortcut"
check "uninstall entry" registered
if cmp -s "$target/velmora.exe" "$(dirname "$setup")/bin/velmora.exe"; then
  echo "ok: velmora.exe as built"
else
  echo "FALLO: velmora.exe differs"
  failures=$((failures + 1))
fi

# The uninstaller copies itself away and runs from there: wait for it.
wine "$target/uninstall.exe" /S
wineserver --wait

check "installation folder gone" absent "$target"
check "shortcut gone" absent "$shortcut"
check "uninstall entry gone" unregistered

wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
exit $((failures > 0))

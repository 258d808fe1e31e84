#!/usr/bin/env bash
# velmora-setup.exe under Wine, silently (/S), in a prefix of its own:
#   installer_test.sh SETUP.exe PREFIX default|qordll
# default: velmora.exe, qor.exe, the uninstaller and the Start-menu shortcut
# are installed, the stand-in QOR.dll and velmora-sample.exe are not.
# qordll (/QORDLL): those two as well. The installed programs are the
# stripped ones of release/. velmora.exe (and qor.exe, where it can start)
# is run once, as an operator would, so that it leaves what it leaves at
# every start. Either way the uninstaller, also silent, leaves neither
# files, shortcut, registry keys nor the programs' error-report exclusions
# behind, and keeps the settings with the cipher key.
# /QORLIBRARY= names the QOR system's library: in qordll mode the stand-in
# just installed, written as Library= with a new key into the installing
# user's settings; by default a missing file, which writes nothing.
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
# shellcheck disable=SC2317
remembered() { wine reg query 'HKLM\Software\Velmora' /reg:32 >/dev/null 2>&1; }
# shellcheck disable=SC2317
forgotten() { ! remembered; }
# The error-report exclusion of a program: where Windows keeps it, and
# where Wine does.
wer_keys=('HKCU\Software\Microsoft\Windows\Windows Error Reporting\ExcludedApplications'
  'HKCU\Software\Microsoft\Windows Error Reporting\ExcludedApplications')
excluded() {
  local k
  for k in "${wer_keys[@]}"; do
    wine reg query "$k" /v "$1" >/dev/null 2>&1 && return 0
  done
  return 1
}
# shellcheck disable=SC2317
not_excluded() { ! excluded "$1"; }
# velmora.exe on a display of its own, until it has started (its exclusion
# written); ending the prefix's server closes it.
run_velmora_once() {
  xvfb-run -a -s "-screen 0 1024x768x24" wine "$target/velmora.exe" >/dev/null 2>&1 &
  local runner=$! i
  for ((i = 0; i < 120; i++)); do
    excluded velmora.exe && break
    sleep 0.5
  done
  wineserver -k 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
}

options=(/S)
if [[ "$mode" == qordll ]]; then
  options+=(/QORDLL '/QORLIBRARY=C:\VelmoraPrueba\QOR.dll')
else
  options+=('/QORLIBRARY=C:\no-existe\QOR.dll')
fi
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
settings=$(find "$drive/users" -path '*/Velmora/velmora.ini' 2>/dev/null | head -n 1)
if [[ "$mode" == qordll ]]; then
  check "Library= written for the installing user" \
    grep -qa 'Library=C:\\VelmoraPrueba\\QOR.dll' "$settings"
  check "with a key" grep -qaE 'FileKey=[A-Za-z]{8}' "$settings"
else
  check "no settings written for a missing library" test -z "$settings"
fi
check "Start-menu shortcut" test -f "$shortcut"
check "uninstall entry" registered
check "installation folder remembered" remembered
release="$(dirname "$setup")/release"
for file in velmora.exe qor.exe QOR.dll velmora-sample.exe; do
  [[ -f "$target/$file" ]] || continue
  check "$file as in release/" cmp -s "$target/$file" "$release/$file"
done

run_velmora_once
check "velmora.exe started: kept out of error reports" excluded velmora.exe
settings=
if [[ "$mode" == qordll ]]; then
  # qor.exe starts only beside a QOR.dll. Its first use makes the settings.
  check "qor.exe init" wine "$target/qor.exe" init
  wineserver --wait
  check "qor.exe started: kept out of error reports" excluded qor.exe
  settings=$(find "$drive/users" -path '*/AppData/Roaming/Velmora/velmora.ini' -print -quit)
  check "settings made by qor.exe init" test -n "$settings"
fi

# The uninstaller copies itself away and runs from there: wait for it.
wine "$target/uninstall.exe" /S
wineserver --wait

check "installation folder gone" absent "$target"
check "shortcut gone" absent "$shortcut"
check "uninstall entry gone" unregistered
check "installation folder forgotten" forgotten
check "velmora.exe's error-report exclusion gone" not_excluded velmora.exe
if [[ "$mode" == qordll ]]; then
  check "qor.exe's error-report exclusion gone" not_excluded qor.exe
  # Kept on purpose: the cipher key opens the working files, which stay.
  check "settings with the cipher key kept" test -f "$settings"
fi

wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
exit $((failures > 0))

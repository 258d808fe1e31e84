#!/usr/bin/env bash
# Runs a windowed Windows program under Wine in a private prefix, on the X
# display given in DISPLAY or else on a virtual one of its own (Xvfb):
#   wine-gui-run.sh PREFIX PROGRAM.exe [ARGS...]
# Wine draws the window frames itself (no window manager), at the DPI given
# in VELMORA_WINE_DPI when the prefix is made (96 unless told).
set -euo pipefail

prefix=$(realpath -m "$1")
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes the ANSI code page from the locale: the one of a Western or
# Spanish Windows (1252), which the tests expect, whatever the machine's is.
export LC_ALL=C.UTF-8

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$prefix" "$@"
fi

if [[ ! -f "$prefix/.velmora-gui-ready" ]]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [[ ! -f "$prefix/.velmora-gui-ready" ]]; then
      wineboot --init >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
      wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "${VELMORA_WINE_DPI:-96}" /f >/dev/null 2>&1
      wineserver --wait
      touch "$prefix/.velmora-gui-ready"
    fi
  ) 9>"$prefix.lock"
fi
# Wine's own fonts, where its programs look first: Tahoma behind the dialog
# font, and Marlett for the glyphs of the caption buttons.
fonts="$prefix/drive_c/windows/Fonts"
if [[ -d /usr/share/wine/fonts && -d "$fonts" ]]; then
  cp -n /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null || true
fi
# The prefix's server and its desktop process end with the program: they hold
# this display, which ends with it when xvfb-run made it.
status=0
wine "$@" || status=$?
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
exit "$status"

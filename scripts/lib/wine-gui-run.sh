#!/usr/bin/env bash
# Runs a windowed Windows program under Wine in a private prefix, on the X
# display given in DISPLAY or else on a virtual one of its own (Xvfb):
#   wine-gui-run.sh PREFIX PROGRAM.exe [ARGS...]
# Wine draws the window frames itself (no window manager), at the DPI given
# in VELMORA_WINE_DPI when the prefix is made (96 unless told).
set -euo pipefail

prefix=$(realpath -m "$1")
shift
# shellcheck source=scripts/lib/wine-prefix.sh
source "$(dirname "$0")/wine-prefix.sh"
velmora_wine_environment "$prefix"

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$prefix" "$@"
fi

# No window manager: Wine draws the frames, at the DPI asked for.
# shellcheck disable=SC2317  # called by name from velmora_wine_prefix_ready
gui_setup() {
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "${VELMORA_WINE_DPI:-96}" /f >/dev/null 2>&1
}
velmora_wine_prefix_ready "$prefix" .velmora-gui-ready gui_setup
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

#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix, made on first use:
#   wine-run.sh PREFIX PROGRAM.exe [ARGS...]
# No display is needed; Wine's own messages are silenced.
set -euo pipefail

prefix=$1
shift
# shellcheck source=scripts/lib/wine-prefix.sh
source "$(dirname "$0")/wine-prefix.sh"
velmora_wine_environment "$prefix"
unset DISPLAY WAYLAND_DISPLAY
velmora_wine_prefix_ready "$prefix" .velmora-ready
# One server for the whole run, kept for a minute after its last program:
# a server that quits between two tests can drop the next one's connection
# ("recvmsg: Connection reset by peer"). Fails harmlessly when one is up. Its
# standard streams are not the caller's: a test runner waits for those to close.
wineserver -p60 </dev/null >/dev/null 2>&1 || true
exec wine "$@"

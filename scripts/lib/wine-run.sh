#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix, made on first use:
#   wine-run.sh PREFIX PROGRAM.exe [ARGS...]
# No display is needed; Wine's own messages are silenced.
set -euo pipefail

prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No prompt to install Mono or Gecko: the programs are plain Win32.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes the ANSI code page from the locale: the one of a Western or
# Spanish Windows (1252), which the tests expect, whatever the machine's is.
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

if [[ ! -f "$prefix/.velmora-ready" ]]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [[ ! -f "$prefix/.velmora-ready" ]]; then
      wineboot --init >/dev/null 2>&1
      wineserver --wait
      touch "$prefix/.velmora-ready"
    fi
  ) 9>"$prefix.lock"
fi
# One server for the whole run, kept for a minute after its last program:
# a server that quits between two tests can drop the next one's connection
# ("recvmsg: Connection reset by peer"). Fails harmlessly when one is up. Its
# standard streams are not the caller's: a test runner waits for those to close.
wineserver -p60 </dev/null >/dev/null 2>&1 || true
exec wine "$@"

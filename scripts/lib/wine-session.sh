#!/usr/bin/env bash
# Starts or ends the Wine server of a prefix of ours, with its background
# programs, for a whole test run:
#   wine-session.sh PREFIX start|stop
# Started by the first test instead, they would keep that test's output
# streams open, and the test runner would wait for them until the server's
# idle timeout, test after test.
set -euo pipefail

prefix=$1
case "$2" in
  start)
    WINEPREFIX="$prefix" wineserver -p </dev/null >/dev/null 2>&1 || true
    bash "$(dirname "$0")/wine-run.sh" "$prefix" cmd /c exit </dev/null >/dev/null 2>&1
    ;;
  stop)
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    ;;
  *)
    echo "uso: wine-session.sh PREFIJO start|stop" >&2
    exit 2
    ;;
esac

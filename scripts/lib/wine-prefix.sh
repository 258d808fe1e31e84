# shellcheck shell=bash
# Sourced by wine-run.sh and wine-gui-run.sh: the environment every Wine run
# of the project gets, and the one-time making of its private prefix.

# velmora_wine_environment PREFIX
velmora_wine_environment() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all
  # No prompt to install Mono or Gecko: the programs are plain Win32.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine takes the ANSI code page from the locale: the one of a Western or
  # Spanish Windows (1252), which the tests expect, whatever the machine's is.
  export LC_ALL=C.UTF-8
}

# velmora_wine_prefix_ready PREFIX STAMP [SETUP]
# Makes the prefix once: wineboot, then the function SETUP if given (it runs
# inside the prefix, before its server is waited for), then STAMP inside the
# prefix marks it ready. A lock beside the prefix lets parallel runs (ctest
# -j) share one: the first makes it, the others wait for it.
velmora_wine_prefix_ready() {
  local prefix=$1 stamp=$2 setup=${3:-}
  if [[ -f "$prefix/$stamp" ]]; then
    return 0
  fi
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [[ ! -f "$prefix/$stamp" ]]; then
      wineboot --init >/dev/null 2>&1
      if [[ -n "$setup" ]]; then
        "$setup"
      fi
      wineserver --wait
      touch "$prefix/$stamp"
    fi
  ) 9>"$prefix.lock"
}

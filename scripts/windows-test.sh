#!/usr/bin/env bash
# The Windows stage of the test command: builds for 32-bit Windows, runs
# every non-GUI test under Wine (a prefix of its own in build/windows,
# no display needed), then checks that files enciphered by each system's
# library open with the other's, through the Linux and the Windows qor tool.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/windows-build.sh

prefix="$PWD/build/windows/wineprefix"
wine_run=(bash scripts/lib/wine-run.sh "$prefix")
work=$(mktemp -d)
# The Wine server of the run goes with it, and so does the FAT drive.
trap 'bash scripts/lib/wine-session.sh "$prefix" stop
      bash scripts/lib/wine-fat-drive.sh "$prefix" remove "$work"; rm -rf "$work"' EXIT
bash scripts/lib/wine-session.sh "$prefix" start
# A FAT drive for the working directories on volumes without owners, where
# this machine can mount one: Wine takes it in when its server starts again.
if drive=$(bash scripts/lib/wine-fat-drive.sh "$prefix" add "$work"); then
  export VELMORA_TEST_FAT_DRIVE=$drive
  bash scripts/lib/wine-session.sh "$prefix" stop
  bash scripts/lib/wine-session.sh "$prefix" start
fi

# The front end's tests (win32.*) are the next stage's: it runs them once.
ctest --preset windows -E '^win32\.' -j "$(nproc)"

# Linux <-> Windows: the same key file, a file enciphered on each side and
# deciphered on the other. The Linux tool comes from the default build.
linux_qor=build/default/bin/qor
windows_qor=build/windows/bin/qor.exe
if [[ ! -x "$linux_qor" ]]; then
  cmake --preset default -DVELMORA_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build --preset default --target qor_tool qor
fi
# Wine shows the build machine's root as drive Z:.
z() { printf 'Z:%s' "$1"; }
printf 'AbCdEfGh\n' >"$work/key"
head -c 8190 /dev/urandom >"$work/plain"
"$linux_qor" encrypt --key-file "$work/key" "$work/plain" "$work/linux.cfg"
"${wine_run[@]}" "$windows_qor" decrypt --key-file "$(z "$work/key")" \
  "$(z "$work/linux.cfg")" "$(z "$work/from-linux")"
"${wine_run[@]}" "$windows_qor" encrypt --key-file "$(z "$work/key")" \
  "$(z "$work/plain")" "$(z "$work/windows.cfg")"
"$linux_qor" decrypt --key-file "$work/key" "$work/windows.cfg" "$work/from-windows"
cmp "$work/plain" "$work/from-linux"
cmp "$work/plain" "$work/from-windows"
echo "Windows: un .cfg cifrado en Linux se abre con QOR.dll, y uno cifrado con QOR.dll se abre en Linux."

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

# qor show/set/diff: the Windows tool reads a working directory made on Linux
# into the same JSON (the directory as each system names it aside), and a
# change made by qor.exe set is what the Linux tool then shows.
sample=build/default/bin/velmora-sample
if [[ ! -x "$sample" ]]; then cmake --build --preset default --target velmora-sample; fi
mkdir -p "$work/config/velmora"
printf '[Cipher]\nFileKey=AbCdEfGh\n' >"$work/config/velmora/velmora.ini"
XDG_CONFIG_HOME="$work/config" "$sample" "$work/qor" >/dev/null
same_json() {
  python3 - "$1" "$2" <<'PY'
import json, sys
a, b = (json.load(open(p, encoding="utf-8")) for p in sys.argv[1:3])
for shown in (a, b):
    shown.pop("directory", None)
if a != b:
    sys.exit("qor show --json difiere:\n%s\n%s" % (json.dumps(a), json.dumps(b)))
PY
}
key=(--key-file "$work/key")
wkey=(--key-file "$(z "$work/key")")
"$linux_qor" show "$work/qor" "${key[@]}" --json --show-passwords >"$work/linux.json"
"${wine_run[@]}" "$windows_qor" show "$(z "$work/qor")" "${wkey[@]}" --json --show-passwords \
  >"$work/windows.json"
same_json "$work/linux.json" "$work/windows.json"
"${wine_run[@]}" "$windows_qor" set "$(z "$work/qor")" "${wkey[@]}" --json-output \
  'connection.name:Casa Matriz.server=ftp.desde-windows.example' 'connection.2.port=2222' \
  >"$work/set.json"
python3 - "$work/set.json" <<'PY'
import json, sys
result = json.load(open(sys.argv[1], encoding="utf-8"))
assert result["changed"] and result["backup"], result
assert result["diff"]["connection.1.server"]["after"] == "ftp.desde-windows.example", result
PY
"${wine_run[@]}" "$windows_qor" show "$(z "$work/qor")" "${wkey[@]}" --json >"$work/windows.json"
"$linux_qor" show "$work/qor" "${key[@]}" --json >"$work/linux.json"
same_json "$work/linux.json" "$work/windows.json"
python3 - "$work/linux.json" <<'PY'
import json, sys
shown = json.load(open(sys.argv[1], encoding="utf-8"))
assert shown["connections"][0]["server"] == "ftp.desde-windows.example", shown
assert shown["connections"][1]["port"] == "2222", shown
PY
# The same change again is none; diff names it against the backup.
"${wine_run[@]}" "$windows_qor" set "$(z "$work/qor")" "${wkey[@]}" \
  'connection.2.port=2222' | tr -d '\r' | grep -qx 'sin cambios'
"${wine_run[@]}" "$windows_qor" diff "$(z "$work/qor")" "${wkey[@]}" | tr -d '\r' |
  grep -q 'port: «22» -> «2222»'
echo "Windows: qor.exe show da el mismo JSON que qor en Linux, y qor.exe set y diff funcionan."

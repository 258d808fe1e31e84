#!/usr/bin/env bash
# Checks the Windows programs as shipped, in the zip and in release/ (what
# the installer packs): stripped, small, with their debug information apart
# in debug/, and no path of the build machine inside.
#   windows-release-check.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build/windows}")
source_dir=$(realpath .)
host=$(sed -n 's/^CMAKE_OBJCOPY:FILEPATH=\(.*\)objcopy$/\1/p' "$build/CMakeCache.txt")
objdump=${host}objdump
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip="$build/velmora-$version-win32.zip"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FALLO: $*"
  failures=$((failures + 1))
}

# Upper bounds in bytes, about twice each stripped size: the builds with
# debug information are 5 to 16 times larger.
declare -A bound=(
  [velmora.exe]=$((1536 * 1024)) [qor.exe]=$((3 * 1024 * 1024))
  [velmora-sample.exe]=$((3 * 1024 * 1024)) [QOR.dll]=$((1024 * 1024))
)
# The paths of this build, as the compiler saw them and as Windows writes them.
paths=("$source_dir" "$build" "${source_dir//\//\\}" "${build//\//\\}")

check() {  # check FILE (as shipped)
  local file=$1 name
  name=$(basename "$file")
  local size
  size=$(stat -c %s "$file")
  ((size <= ${bound[$name]})) || fail "$file: $size bytes, more than ${bound[$name]}"
  local sections
  sections=$("$objdump" -h "$file")
  grep -qE '\.debug_|\.stab' <<<"$sections" && fail "$file carries debug information"
  grep -q '\.gnu_debuglink' <<<"$sections" || fail "$file has no debug link"
  local symbols="$build/debug/$name.debug"
  if [[ ! -f "$symbols" ]] || ! "$objdump" -h "$symbols" | grep -q '\.debug_info'; then
    fail "$symbols: no debug information beside the release"
  fi
  # Text in the program, 8-bit and UTF-16.
  { strings -a "$file"; strings -a -e l "$file"; } >"$work/strings"
  local path
  for path in "${paths[@]}"; do
    if grep -qiF -- "$path" "$work/strings"; then
      fail "$file names the build machine's $path ($(grep -ciF -- "$path" "$work/strings") times)"
    fi
  done
}

for name in velmora.exe qor.exe QOR.dll velmora-sample.exe; do
  check "$build/release/$name"
done

# The zip holds those same files, nothing built beside them.
mkdir "$work/zip"
unzip -q "$zip" -d "$work/zip"
expected=$(printf '%s\n' LEEME.txt QOR-de-prueba/QOR.dll QOR-de-prueba/velmora-sample.exe \
  qor.exe velmora.exe)
listed=$(cd "$work/zip/Velmora" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[[ "$listed" == "$expected" ]] || fail "the zip holds: $(tr '\n' ' ' <<<"$listed")"
for shipped in velmora.exe qor.exe QOR-de-prueba/QOR.dll QOR-de-prueba/velmora-sample.exe; do
  [[ -f "$work/zip/Velmora/$shipped" ]] || continue
  check "$work/zip/Velmora/$shipped"
done

if ((failures > 0)); then
  exit 1
fi
echo "Windows: los programas publicados están sin depuración, sin rutas de la máquina de compilación."

#!/usr/bin/env bash
# Builds a static libsodium for a mingw-w64 host from Debian's own source
# package, once: a stamp in the prefix makes a second run return at once.
#   windows-sodium.sh HOST PREFIX    (HOST: i686-w64-mingw32 or x86_64-w64-mingw32)
set -euo pipefail

host=$1
prefix=$2
stamp="$prefix/.velmora-built"
if [[ -f "$stamp" && -f "$prefix/lib/libsodium.a" ]]; then
  exit 0
fi

work="$prefix.work"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
echo "libsodium para $host: fuente de Debian"
apt-get source -qq libsodium >/dev/null
src=$(find . -maxdepth 1 -mindepth 1 -type d -name 'libsodium-*' | head -n 1)
cd "$src"
autoreconf -fi >/dev/null 2>&1
./configure --quiet --host="$host" --prefix="$prefix" --disable-shared --enable-static \
  --with-pic=no --disable-dependency-tracking >/dev/null
make -s -j "$(nproc)" >/dev/null 2>&1
make -s install >/dev/null
cd /
rm -rf "$work"
touch "$stamp"

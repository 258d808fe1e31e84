#!/usr/bin/env bash
# Builds a static library for a mingw-w64 host from Debian's own source
# package, once: a stamp in the prefix makes a second run return at once.
#   cross-build-debian-source.sh PACKAGE HOST PREFIX TOOLCHAIN_FILE
# PACKAGE: libsodium or benchmark (Google Benchmark). HOST: i686-w64-mingw32
# or x86_64-w64-mingw32. TOOLCHAIN_FILE: CMake's, for the packages built
# with CMake. apt-get source needs a deb-src entry (scripts/windows-deps.sh).
set -euo pipefail

if (($# != 4)); then
  echo "uso: cross-build-debian-source.sh libsodium|benchmark HOST PREFIJO TOOLCHAIN" >&2
  exit 2
fi
package=$1
host=$2
prefix=$3
toolchain=$4
case "$package" in
  libsodium) library=libsodium.a title="libsodium para $host" ;;
  benchmark) library=libbenchmark.a title="Google Benchmark para $host" ;;
  *)
    echo "cross-build-debian-source.sh: paquete desconocido: $package" >&2
    exit 2
    ;;
esac

# Named after the way it is built: a change to it builds again.
stamp="$prefix/.velmora-built-prefix-map"
if [[ -f "$stamp" && -f "$prefix/lib/$library" ]]; then
  exit 0
fi

work="$prefix.work"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
echo "$title: fuente de Debian"
apt-get source -qq "$package" >/dev/null
src=$(find . -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -n 1)
case "$package" in
  libsodium)
    cd "$src"
    autoreconf -fi >/dev/null 2>&1
    # No path of this machine in the objects: the sources by their place in
    # the package.
    ./configure --quiet --host="$host" --prefix="$prefix" --disable-shared --enable-static \
      --with-pic=no --disable-dependency-tracking CPPFLAGS="-ffile-prefix-map=$PWD=libsodium" \
      >/dev/null
    make -s -j "$(nproc)" >/dev/null 2>&1
    make -s install >/dev/null
    ;;
  benchmark)
    # Debian's package reads no git tags; 0.0.0 takes the version of project().
    cmake -S "$src" -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
      -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
      -DBENCHMARK_ENABLE_WERROR=OFF -DGIT_VERSION=0.0.0 -DBENCHMARK_ENABLE_INSTALL=ON >/dev/null
    cmake --build build >/dev/null
    cmake --install build >/dev/null
    ;;
esac
cd /
rm -rf "$work"
touch "$stamp"

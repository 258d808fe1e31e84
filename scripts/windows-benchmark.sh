#!/usr/bin/env bash
# Builds a static Google Benchmark for Windows from Debian's own source
# package, once: a stamp in the prefix makes a second run return at once.
#   windows-benchmark.sh PREFIX TOOLCHAIN_FILE
set -euo pipefail

prefix=$1
toolchain=$2
stamp="$prefix/.velmora-built"
if [[ -f "$stamp" && -f "$prefix/lib/libbenchmark.a" ]]; then
  exit 0
fi

work="$prefix.work"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
echo "Google Benchmark para Windows: fuente de Debian"
apt-get source -qq benchmark >/dev/null
src=$(find . -maxdepth 1 -mindepth 1 -type d -name 'benchmark-*' | head -n 1)
# Debian's package reads no git tags; 0.0.0 takes the version of project().
cmake -S "$src" -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
  -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
  -DBENCHMARK_ENABLE_WERROR=OFF -DGIT_VERSION=0.0.0 -DBENCHMARK_ENABLE_INSTALL=ON >/dev/null
cmake --build build >/dev/null
cmake --install build >/dev/null
cd /
rm -rf "$work"
touch "$stamp"

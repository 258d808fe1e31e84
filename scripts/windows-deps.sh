#!/usr/bin/env bash
# Installs what the Windows build needs from Debian: the mingw-w64 cross
# compilers, Wine (32-bit through the i386 architecture) to run the tests,
# GoogleTest's sources, and the tools that build libsodium from Debian's own
# source package. Safe to run again: what is already there is left alone.
set -euo pipefail

# shellcheck source=scripts/lib/packages.sh
source "$(dirname "$0")/lib/packages.sh"

# Wine's 32-bit half comes from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  velmora_as_root dpkg --add-architecture i386
fi

# libsodium is built from source: apt-get source needs a deb-src entry for the
# mirror the machine already uses. Ours is a file of its own, derived from the
# configured deb entries, so the system's own files stay as they are.
deb_src_file=/etc/apt/sources.list.d/velmora-deb-src.sources
deb_src_list=/etc/apt/sources.list.d/velmora-deb-src.list
if [[ ! -f "$deb_src_file" && ! -f "$deb_src_list" ]]; then
  sources=()
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" && "$f" != "$deb_src_file" ]] && sources+=("$f")
  done
  if ((${#sources[@]} > 0)) && grep -qx 'Types: deb' "${sources[@]}" 2>/dev/null; then
    # Keep only the stanzas of Debian's own mirrors.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /URIs: [^ \n]*debian/ && /Types: deb/ { sub(/Types: deb/, "Types: deb-src"); print }' \
      "${sources[@]}" | velmora_as_root tee "$deb_src_file" >/dev/null
  else
    # One-line sources.list form.
    grep -hE '^deb +[^[]*debian' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' |
      velmora_as_root tee "$deb_src_list" >/dev/null
  fi
fi

packages=(
  cmake ninja-build pkg-config dpkg-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  wine wine32:i386 wine64
  googletest
  autoconf automake libtool make
  # The FAT drive of the tests (scripts/lib/wine-fat-drive.sh).
  dosfstools fusefat
  # qor's JSON, header-only: the same headers serve the cross build.
  nlohmann-json3-dev
)
velmora_install_packages "${packages[@]}"

# The deb-src entry is of no use until the package lists know it.
if [[ -z "$(apt-cache showsrc libsodium 2>/dev/null)" ]]; then
  velmora_apt_update
fi

#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velmora need.
# Safe to run again: packages already present are left alone.
set -euo pipefail
# shellcheck source=scripts/lib/packages.sh
source "$(dirname "$0")/lib/packages.sh"

packages=(
  build-essential cmake ninja-build pkg-config
  libsodium-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fontconfig fonts-dejavu-core fonts-liberation2 fonts-wine
  clang-format git
  # CPack's DEB generator runs file(1) on what it packs.
  file
  # The test command checks every shell script with shellcheck.
  shellcheck
  # The package test checks the Debian package with lintian.
  lintian
  # The fuzz targets: clang, whose libFuzzer and sanitizer runtimes are in libclang-rt-14-dev.
  clang libclang-rt-14-dev
  # Working directories on FAT and exFAT volumes, mounted by the tests as root
  # with the kernel's drivers or, where it has none, their FUSE forms.
  dosfstools exfatprogs fusefat exfat-fuse
  # qor show/set/diff speak JSON.
  nlohmann-json3-dev
  # The Ansible collection and its fleet test: hosts reached over SSH on loopback.
  ansible-core openssh-server openssh-client
)
# The dialog placement test runs on a virtual X server with a window manager.
if [[ "${VELMORA_WITH_TEST_DISPLAY:-0}" == 1 ]]; then
  packages+=(xvfb xauth openbox)
fi
# Screenshots of the windows are taken under a virtual X server.
if [[ "${VELMORA_WITH_XVFB:-0}" == 1 ]]; then
  packages+=(xvfb xauth x11-apps imagemagick)
fi

velmora_install_packages "${packages[@]}"

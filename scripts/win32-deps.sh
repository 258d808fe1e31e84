#!/usr/bin/env bash
# Installs what the Windows front end adds to the Windows build: ImageMagick
# for its icons, NSIS and zip for the installer and the archive, and a
# virtual X server on which Wine shows its windows in the tests and the
# screenshots. Safe to run again: packages already present are left alone.
set -euo pipefail
# shellcheck source=scripts/lib/packages.sh
source "$(dirname "$0")/lib/packages.sh"

packages=(imagemagick nsis zip xvfb xauth x11-apps)
velmora_install_packages "${packages[@]}"

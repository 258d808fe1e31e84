#!/usr/bin/env bash
# Installs what the Windows front end adds to the Windows build: ImageMagick
# for its icons, NSIS and zip for the installer and the archive, and a
# virtual X server on which Wine shows its windows in the tests and the
# screenshots. Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(imagemagick nsis zip xvfb xauth x11-apps)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]} == 0)); then
  exit 0
fi
sudo_cmd=()
if [[ "$(id -u)" != 0 ]]; then
  sudo_cmd=(sudo)
fi
echo "Instalando paquetes: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

# shellcheck shell=bash
# Sourced by the install scripts: installs Debian packages, as root or through
# sudo, and only those not installed yet, so running a script again changes
# nothing.

velmora_as_root() {
  if [[ "$(id -u)" != 0 ]]; then
    sudo "$@"
  else
    "$@"
  fi
}

# apt-get update at most once a script, and only when something needs it.
velmora_apt_updated=0
velmora_apt_update() {
  if ((velmora_apt_updated == 0)); then
    velmora_as_root apt-get update -qq
    velmora_apt_updated=1
  fi
}

velmora_install_packages() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  echo "Instalando paquetes: ${missing[*]}"
  velmora_apt_update
  # Through env, so that sudo does not drop the setting.
  velmora_as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

#!/usr/bin/env bash
# Builds the Debian package velmora_<version>_amd64.deb, checks it with
# lintian (no error, no warning), installs it with apt-get as a user would,
# checks that the installed programs start (velmora without a display says so
# and ends with 1; qor --help works) and that qor's manual page documents
# every verb, option and exit code its usage text names, and removes it
# again. Refuses to run where velmora is installed already, so that a
# real installation is never replaced or removed by a test.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/default
log="$(realpath "$build")/package-test.log"
sudo_cmd=()
if [[ "$(id -u)" != 0 ]]; then
  sudo_cmd=(sudo)
fi
fail() {
  echo "package-test: $*" >&2
  exit 1
}

if dpkg-query -W -f='${Status}' velmora 2>/dev/null | grep -q 'install ok installed'; then
  fail "velmora ya está instalado; no se prueba el paquete sobre él / velmora is installed already"
fi

cmake --build --preset default --target velmora qor_tool velmora-sample qor >"$log" 2>&1 ||
  fail "la compilación falló / build failed (see $log)"
rm -f "$build"/velmora_*.deb
(cd "$build" && cpack -G DEB) >>"$log" 2>&1 || fail "cpack falló / cpack failed (see $log)"
shopt -s nullglob
packages=("$build"/velmora_*_amd64.deb)
((${#packages[@]} == 1)) || fail "no hay un único velmora_*_amd64.deb en $build"
package="$(realpath "${packages[0]}")"

contents="$(dpkg-deb -c "$package")"
for path in ./usr/bin/velmora ./usr/bin/qor ./usr/bin/velmora-sample ./usr/lib/velmora/libqor.so \
  ./usr/share/applications/velmora.desktop ./usr/share/icons/hicolor/32x32/apps/velmora.png \
  ./usr/share/doc/velmora/copyright ./usr/share/doc/velmora/changelog.gz \
  ./usr/share/man/man1/velmora.1.gz ./usr/share/man/man1/qor.1.gz \
  ./usr/share/man/man1/velmora-sample.1.gz; do
  grep -q " $path\$" <<<"$contents" || fail "falta $path en el paquete / missing from the package"
done

command -v lintian >/dev/null ||
  fail "falta lintian (scripts/install-deps.sh lo instala) / lintian is not installed"
# Informational tags (hardening hints and the like) are shown, not failed on.
lintian_report="$(lintian --fail-on error,warning --info "$package" 2>&1)" ||
  fail "lintian encuentra errores o avisos / reports errors or warnings:"$'\n'"$lintian_report"

cleanup() {
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 purge -y -qq velmora >>"$log" 2>&1 || true
}
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -qq "$package" >>"$log" 2>&1 ||
  fail "apt-get install falló / failed (see $log)"

# The installed programs, from a neutral folder and without the build's.
cd /
status=0
message="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/velmora 2>&1)" || status=$?
((status == 1)) || fail "velmora sin pantalla terminó con $status, no con 1 / exited $status"
grep -q "pantalla" <<<"$message" || fail "velmora sin pantalla no lo dice / says nothing: $message"
usage="$(/usr/bin/qor --help)" || fail "qor --help falló / failed"
# qor's page names every verb of its usage lines, every option and every exit
# code of its usage text.
page="$(zcat /usr/share/man/man1/qor.1.gz)"
while read -r verb; do
  grep -Eq "^\.B[IR]? \"?${verb}( |\"|\$)" <<<"$page" ||
    fail "la página de manual de qor no documenta la orden $verb / qor(1) lacks the verb"
done < <(sed -nE 's/^  qor ([a-z][a-z-]*).*/\1/p' <<<"$usage" | sort -u)
while read -r option; do
  grep -Fq -- "${option//-/\\-}" <<<"$page" ||
    fail "la página de manual de qor no documenta $option / qor(1) lacks the option"
done < <(grep -oE -- '--[a-z][a-z-]*' <<<"$usage" | sort -u)
while read -r code; do
  grep -Fxq ".B $code" <<<"$page" ||
    fail "la página de manual de qor no documenta la salida $code / qor(1) lacks exit code $code"
done < <(grep -oE '(salida:? |; |^)[0-9]+[ :]' <<<"$usage" | grep -oE '[0-9]+' | sort -u)
# The support tool finds the cipher library in its private folder.
scratch="$(mktemp -d)"
XDG_CONFIG_HOME="$scratch" /usr/bin/qor init >/dev/null || fail "qor init falló / failed"
printf 'texto de prueba' >"$scratch/plano"
XDG_CONFIG_HOME="$scratch" /usr/bin/qor encrypt "$scratch/plano" "$scratch/cifrado" ||
  fail "qor encrypt falló: ¿no encuentra libqor.so? / failed"
rm -rf "$scratch"

trap - EXIT
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 purge -y -qq velmora >>"$log" 2>&1 ||
  fail "apt-get purge falló / failed"
for path in /usr/bin/velmora /usr/bin/qor /usr/lib/velmora; do
  [[ ! -e "$path" ]] || fail "$path sigue ahí tras quitar el paquete / left behind"
done
echo "Paquete / package: $(basename "$package"): instalado, probado y quitado / installed, tried, removed"

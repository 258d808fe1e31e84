#!/usr/bin/env bash
# The README's run command: installs what is needed, builds only the
# programs (velmora, qor, velmora-sample and the cipher library), makes the
# settings (a random cipher key) and, the first time, a sample working
# directory in the user's documents folder, then opens Velmora. The build's
# full output goes to build/run.log.
set -euo pipefail
cd "$(dirname "$0")/.."

log=build/run.log
mkdir -p build
: >"$log"

# Runs a step with its output in the log; on failure shows the log's end.
step() {
  local title="$1"
  shift
  echo "== $title"
  if ! "$@" >>"$log" 2>&1; then
    echo "Falló: $title. Últimas líneas de $log / failed, last lines of the log:" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
}

bash scripts/install-deps.sh
step "Configurando / configuring" cmake --preset default
step "Compilando / building (velmora, qor, velmora-sample)" \
  cmake --build --preset default --target velmora qor_tool velmora-sample qor
echo "   (salida completa / full output: $log)"

bin=build/default/bin
# Leaves existing settings as they are.
"$bin/qor" init

sample="$("$bin/velmora-sample" --default-folder)"
if [[ ! -e "$sample" ]] || [[ -d "$sample" && -z "$(ls -A "$sample")" ]]; then
  "$bin/velmora-sample" "$sample"
elif [[ ! -f "$sample/Qorconf.cfg" ]]; then
  # Someone else's folder: never written over.
  echo "La carpeta $sample ya existe y no es una muestra; se deja como está." >&2
  echo "The folder $sample exists and is not a sample; it is left alone." >&2
fi
echo
echo "Directorio de trabajo de muestra / sample working directory:"
echo "  $sample"
echo "Elíjalo con el botón de la carpeta, arriba a la derecha: está en el árbol, bajo"
echo "Carpeta personal. / Choose it with the folder button, top right: it is in the"
echo "tree, under Carpeta personal."
echo

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Velmora está compilado y listo, pero necesita una pantalla gráfica: no hay" >&2
  echo "DISPLAY ni WAYLAND_DISPLAY. Ejecútelo desde una sesión de escritorio." >&2
  echo "Velmora is built and ready, but it needs a graphical display: neither DISPLAY" >&2
  echo "nor WAYLAND_DISPLAY is set. Run it from a desktop session." >&2
  exit 1
fi
exec "$bin/velmora"

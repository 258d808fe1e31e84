#!/usr/bin/env bash
# The README's run command: installs what is needed, builds the default
# preset, makes the settings (a random cipher key) and, the first time, a
# sample working directory, then opens Velmora.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default

bin=build/default/bin
# Leaves existing settings as they are.
"$bin/qor" init

sample="${XDG_DATA_HOME:-$HOME/.local/share}/velmora/muestra"
if [[ ! -d "$sample" ]]; then
  "$bin/velmora-sample" "$sample"
fi
echo
echo "Directorio de trabajo de muestra / sample working directory:"
echo "  $sample"
echo "Elíjalo con el botón de la carpeta, arriba a la derecha; puede escribir la ruta"
echo "en el selector. / Choose it with the folder button, top right; the path can be"
echo "typed into the chooser."
echo

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Velmora está compilado y listo, pero necesita una pantalla gráfica: no hay" >&2
  echo "DISPLAY ni WAYLAND_DISPLAY. Ejecútelo desde una sesión de escritorio." >&2
  echo "Velmora is built and ready, but it needs a graphical display: neither DISPLAY" >&2
  echo "nor WAYLAND_DISPLAY is set. Run it from a desktop session." >&2
  exit 1
fi
exec "$bin/velmora"

// The yardstick: the least a Qt Widgets program does to show one empty window.
// With --with-text the window shows one line of text as well, which tells how
// much of any window's start is the loading of a font.
#include <cstdio>
#include <cstring>
#include <optional>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "startup_probe.h"

int main(int argc, char** argv) {
  const std::int64_t launched = velmora::bench::TakeLaunchTime(argc, argv);
  if (launched < 0) {
    std::fputs("Uso: bench_startup_minimal NANOSEGUNDOS_DEL_ARRANQUE\n", stderr);
    return 2;
  }
  QApplication application(argc, argv);
  QWidget window;
  window.resize(495, 447);
  std::optional<QLabel> text;
  if (argc > 1 && std::strcmp(argv[1], "--with-text") == 0) {
    text.emplace(QStringLiteral("Configuración del QOR"), &window);
  }
  window.show();
  velmora::bench::ReportWhenShown(window, launched);
  return QApplication::exec();
}

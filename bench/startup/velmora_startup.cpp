// velmora as installed (its own main() body, velmora::app::Run), reporting
// when frmMain has been shown.
#include <cstdio>

#include "app/application.h"
#include "startup_probe.h"

int main(int argc, char** argv) {
  const std::int64_t launched = velmora::bench::TakeLaunchTime(argc, argv);
  if (launched < 0) {
    std::fputs("Uso: bench_startup_velmora NANOSEGUNDOS_DEL_ARRANQUE\n", stderr);
    return 2;
  }
  return velmora::app::Run(argc, argv, [launched](QWidget& mainWindow) {
    velmora::bench::ReportWhenShown(mainWindow, launched);
  });
}

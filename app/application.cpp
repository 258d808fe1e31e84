#include "app/application.h"

#include <cstdio>

#include <QApplication>

#include "gui/application_setup.h"
#include "gui/main_window.h"
#include "gui/system_dialogs.h"
#include "platform/process_hardening.h"
#include "store/file_key.h"

namespace velmora::app {

bool DisplayAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  return !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
  return true;
#endif
}

int Run(int& argc, char** argv, const std::function<void(QWidget& mainWindow)>& afterShow) {
  // Before the key is read: the program holds it, and in a save both
  // passwords, for its whole life.
  static_cast<void>(platform::MakeProcessUndumpable());
  if (!DisplayAvailable()) {
    // Qt would abort here with a message about platform plugins.
    std::fputs(
        "Velmora necesita una pantalla gráfica: no hay DISPLAY ni WAYLAND_DISPLAY.\n"
        "Velmora needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n",
        stderr);
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));
  const gui::ApplicationSetup setup;

  gui::SystemDialogs dialogs;
  // A key that cannot be read is no reason not to open: every load then
  // fails with the store's message, which names the settings file.
  gui::MainWindow window(store::FileKey::FromSettings(), dialogs);
  QObject::connect(&window, &gui::MainWindow::programEndRequested, &application,
                   [] { QCoreApplication::exit(0); });
  window.show();
  if (afterShow) afterShow(window);
  return QApplication::exec();
}

}  // namespace velmora::app

// Where the windows open under a window manager, frame and all: the main
// window centred on the screen, the dialogs centred on the main window. Run by
// run_with_window_manager.sh on a virtual X server with openbox; elsewhere there is no frame to
// measure and the tests skip.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>

#include "gui/folder_browser.h"
#include "gui/main_window.h"
#include "gui/message_box.h"
#include "gui/scripted_dialogs.h"
#include "gui/update_window.h"
#include "store/file_key.h"
#include "tests/support/test_key.h"

namespace velmora::gui::testing {
namespace {

// The window with the frame the window manager has put around it, as the X
// server has it.
QRect Framed(const QWidget& window) { return window.windowHandle()->frameGeometry(); }

// True once the window manager has put a frame around `window`.
bool WaitForFrame(QWidget& window) {
  QElapsedTimer waited;
  waited.start();
  while (Framed(window) == window.geometry() && waited.elapsed() < 5000) QTest::qWait(20);
  return Framed(window) != window.geometry();
}

int CentreOffset(const QWidget& dialog, const QWidget& owner) {
  return (Framed(dialog).center() - Framed(owner).center()).manhattanLength();
}

TEST(WindowPlacementTest, FramesOpenCentredOnTheOwnerOrTheScreen) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    GTEST_SKIP() << "needs an X server with a window manager (run_with_window_manager.sh)";
  }
  ScriptedDialogs scripted;
  MainWindow main(store::FileKey::FromText(velmora::testing::kTestKey), scripted);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  ASSERT_TRUE(WaitForFrame(main)) << "no window manager framed the main window";
  {
    SCOPED_TRACE("frmMain on the screen");
    const QPoint screenCentre = main.screen()->availableGeometry().center();
    QElapsedTimer waited;
    waited.start();
    while ((Framed(main).center() - screenCentre).manhattanLength() > 2 &&
           waited.elapsed() < 2000) {
      QTest::qWait(20);
    }
    EXPECT_LE((Framed(main).center() - screenCentre).manhattanLength(), 2);
  }
  // Away from the screen's centre, so that a dialog centred on the screen
  // instead of on its owner is caught too.
  main.move(main.pos() + QPoint(-150, -100));
  QTest::qWait(200);

  struct Case {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> build;
  };
  const std::vector<Case> cases{
      {"frmUpdate", [&] { return std::make_unique<UpdateWindow>(&main); }},
      {"an information message",
       [&] {
         return BuildMessageBox(&main, QStringLiteral("Se registrarón los cambios."),
                                window::MessageIcon::kInformation, window::MessageButtons::kOk,
                                QString());
       }},
      {"a question",
       [&] {
         return BuildMessageBox(&main, QStringLiteral("¿Desea continuar?"),
                                window::MessageIcon::kQuestion, window::MessageButtons::kYesNo,
                                QStringLiteral("Configuración del QOR"));
       }},
      {"the folder browser",
       [&] { return BuildFolderBrowser(&main, QStringLiteral("Seleccionar directorio : ")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QWidget> dialog = c.build();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ASSERT_TRUE(WaitForFrame(*dialog));
    // Give the window manager time to carry out the last move.
    QElapsedTimer waited;
    waited.start();
    while (CentreOffset(*dialog, main) > 2 && waited.elapsed() < 2000) QTest::qWait(20);
    QTest::qWait(100);
    EXPECT_LE(CentreOffset(*dialog, main), 2)
        << "dialog frame " << Framed(*dialog).x() << "," << Framed(*dialog).y() << " "
        << Framed(*dialog).width() << "x" << Framed(*dialog).height() << "; owner frame "
        << Framed(main).x() << "," << Framed(main).y() << " " << Framed(main).width() << "x"
        << Framed(main).height();
    dialog->hide();
  }
}

}  // namespace
}  // namespace velmora::gui::testing

// What the desktop's own platform theme would change: on the X server the
// theme asks for icons on dialog buttons, which no Windows message box has.
// Run by run_with_window_manager.sh; on the offscreen platform there is no
// such theme and the test skips.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStyle>
#include <QWidget>

#include "gui/message_box.h"

namespace velmora::gui::testing {
namespace {

TEST(DesktopLookTest, MessageBoxButtonsCarryWordsOnly) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    GTEST_SKIP() << "needs the X server's platform theme (run_with_window_manager.sh)";
  }
  QWidget owner;
  for (const auto buttons : {window::MessageButtons::kOk, window::MessageButtons::kYesNo}) {
    const auto box = BuildMessageBox(&owner, QStringLiteral("texto"),
                                     window::MessageIcon::kQuestion, buttons, QString());
    ASSERT_FALSE(box->buttons().isEmpty());
    for (const QAbstractButton* button : box->buttons()) {
      SCOPED_TRACE(button->text().toStdString());
      EXPECT_TRUE(button->icon().isNull());
    }
  }
}

}  // namespace
}  // namespace velmora::gui::testing

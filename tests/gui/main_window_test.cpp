// The cases of the Qt front end alone: the scenarios both front ends share
// are in tests/e2e/main_window_scenarios.cpp. The real widgets of frmMain
// and frmUpdate, through the same driver.
#include <gtest/gtest.h>

#include <string_view>

#include <QApplication>
#include <QMenu>
#include <QToolBar>
#include <QtTest/QTest>

#include "gui/list_view_widget.h"
#include "gui/text_box_edit.h"
#include "gui_fixture.h"
#include "qt_main_window_driver.h"
#include "tests/e2e/main_window_scenario.h"

namespace velmora::gui::testing {
namespace {

class MainWindowTest : public e2e::MainWindowScenario {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MainWindowScenario::SetUp());
    list = qt().Widget<ListViewWidget>("ListView");
    ASSERT_NE(list, nullptr);
  }

  QtMainWindowDriver& qt() { return static_cast<QtMainWindowDriver&>(*driver); }
  TextBoxEdit& Box(const char* name) { return *qt().Widget<TextBoxEdit>(name); }

  ListViewWidget* list = nullptr;
};

TEST_F(MainWindowTest, EveryBoxSelectsItsOwnTextOnAClickAndOnlyThePortFiltersTyping) {
  LoadFixture();
  for (const char* name :
       {"txtClave", "txtUsuarioRAS", "txtClaveRAS", "txtUsuarioMailqor", "txtUsuario"}) {
    SCOPED_TRACE(name);
    TextBoxEdit& box = Box(name);
    ASSERT_NE(QApplication::focusWidget(), &box);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() / 2, 8));
    EXPECT_EQ(QApplication::focusWidget(), &box);
    EXPECT_FALSE(box.text().isEmpty());
    EXPECT_EQ(box.selectedText(), box.text());
  }

  ClickRow(*list, 1);
  const auto ran = WhenModalDialogShown([](QDialog& dialog) {
    const struct {
      const char* name;
      QString text;  // the row's value
      QString typed;
    } dialogBoxes[] = {
        {"txtAddress", QStringLiteral("10.0.0.1"), QStringLiteral("7a.")},
        {"txtPort", QStringLiteral("21"), QStringLiteral("7")},
        {"txtServer", QStringLiteral("srv1"), QStringLiteral("7a.")},
    };
    for (const auto& b : dialogBoxes) {
      SCOPED_TRACE(b.name);
      TextBoxEdit& box = *Find<TextBoxEdit>(dialog, b.name);
      QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() / 2, 8));
      EXPECT_EQ(box.selectedText(), b.text);
      QTest::keyClicks(&box, QStringLiteral("7a."));
      EXPECT_EQ(box.text(), b.typed);
    }
    ClickToolbarButton(*Find<QToolBar>(dialog, "Toolbar"), 2);  // Cancelar
  });
  DoubleClickRow(*list, 1);
  ASSERT_TRUE(*ran);
  EXPECT_EQ(driver->Rows().at(0), e2e::kRowA);
}

// The port box takes digits only from the keyboard, so Ctrl+V, Ctrl+A and the
// rest do nothing there: its menu offers the entries without their keys.
// The other boxes show them.
TEST_F(MainWindowTest, OnlyThePortBoxMenuLeavesOutTheShortcutsItsKeysDoNotDo) {
  LoadFixture();
  ClickRow(*list, 1);
  const auto ran = WhenModalDialogShown([](QDialog& dialog) {
    for (const char* name : {"txtServer", "txtAddress", "txtPort"}) {
      SCOPED_TRACE(name);
      TextBoxEdit& box = *Find<TextBoxEdit>(dialog, name);
      box.setFocus();
      QMenu* menu = OpenContextMenu(box);
      ASSERT_NE(menu, nullptr);
      const bool port = std::string_view(name) == "txtPort";
      for (const char* entry : {"&Pegar", "Seleccionar todo", "&Copiar"}) {
        const QAction* action = EntryNamed(*menu, QString::fromUtf8(entry));
        ASSERT_NE(action, nullptr) << entry;
        EXPECT_EQ(ShowsShortcut(*action), !port) << action->text().toStdString();
      }
      EXPECT_NE(EntryNamed(*menu, QStringLiteral("&Eliminar")), nullptr);
      QTest::keyClick(menu, Qt::Key_Escape);
    }
    ClickToolbarButton(*Find<QToolBar>(dialog, "Toolbar"), 2);  // Cancelar
  });
  DoubleClickRow(*list, 1);
  ASSERT_TRUE(*ran);
}

// A right click selects like a left one: the buttons follow the row.
TEST_F(MainWindowTest, ARightClickSelectsTheRowLikeALeftOne) {
  LoadFixture();
  ClickRow(*list, 2);
  QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier,
                    list->visualItemRect(list->topLevelItem(0)).center());
  EXPECT_EQ(list->selectedPosition(), 1);
  EXPECT_EQ(driver->ButtonStates(), (std::vector<bool>{true, true, true, false, true}));
}

}  // namespace
}  // namespace velmora::gui::testing

// The toolbar adapter: buttons by number from 1, their enabled state, and the
// number a click reports.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QAction>
#include <QToolBar>
#include <QtTest/QTest>

#include "gui/qtoolbar_adapter.h"
#include "gui/toolbar_setup.h"
#include "gui_fixture.h"

namespace velmora::gui::testing {
namespace {

// Three buttons on a bar, with each number the adapter reports appended to `clicks`, so a test can
// check both which buttons answered and in what order.
class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* caption : {"&Editar", "&Subir", "&Bajar"}) {
      QAction* action = bar.addAction(QString::fromUtf8(caption));
      // Left unset, the icon text would be derived by Qt from the text with the "&" stripped; set
      // here, it keeps the mark.
      action->setIconText(action->text());
    }
    DressToolbar(bar, ListToolbarImages(), {1, 2, 3}, QSize(42, 36), ToolTips::kFromForm);
    adapter.emplace(bar);
    adapter->SetButtonClickHandler([this](int index) { clicks.push_back(index); });
  }

  // Declared before `bar`, its child, so that it is destroyed after it and never deletes a member.
  QWidget form;  // a toolbar of the forms sits inside a frame, never on its own
  QToolBar bar{&form};
  std::vector<int> clicks;
  std::optional<QToolBarAdapter> adapter;
};

TEST_F(ToolbarTest, ButtonsAreAddressedByNumberFromOne) {
  EXPECT_EQ(adapter->ButtonCount(), 3);
  adapter->SetButtonEnabled(2, false);
  EXPECT_TRUE(adapter->ButtonEnabled(1));
  EXPECT_FALSE(adapter->ButtonEnabled(2));
  EXPECT_FALSE(bar.actions().at(1)->isEnabled());
  EXPECT_TRUE(adapter->ButtonEnabled(3));
  // Just below the first number, just past the last, and negative: enabling does nothing and the
  // state reads as disabled.
  for (const int outside : {0, 4, -1}) {
    SCOPED_TRACE(outside);
    adapter->SetButtonEnabled(outside, true);
    EXPECT_FALSE(adapter->ButtonEnabled(outside));
  }
  // Still disabled, so none of those calls landed on button 2 by mistake.
  EXPECT_FALSE(adapter->ButtonEnabled(2));
}

TEST_F(ToolbarTest, AClickReportsTheButtonsNumberUnlessItIsDisabled) {
  form.resize(200, 60);
  bar.setGeometry(12, 18, 136, 36);  // as ToolbarList sits in its frame
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ClickToolbarButton(bar, 3);
  ClickToolbarButton(bar, 1);
  adapter->SetButtonEnabled(2, false);
  ClickToolbarButton(bar, 2);
  // The order is that of the clicks, not of the buttons, and the click on the disabled button 2
  // adds nothing.
  EXPECT_EQ(clicks, (std::vector<int>{3, 1}));
}

TEST_F(ToolbarTest, CaptionsWithoutAccessMarks) {
  EXPECT_EQ(WithoutAccessMark(QStringLiteral("&Grabar")), QStringLiteral("Grabar"));
  // A doubled "&&" stands for a literal "&" and leaves one, while the single mark before C
  // disappears.
  EXPECT_EQ(WithoutAccessMark(QStringLiteral("A&&B &C")), QStringLiteral("A&B C"));
}

}  // namespace
}  // namespace velmora::gui::testing

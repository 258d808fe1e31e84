// The connection list: the adapter's rows, keys and selection, and which
// operator actions raise ItemClick and DblClick.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "gui/list_view_widget.h"
#include "gui/list_view_widget_adapter.h"
#include "gui_fixture.h"

namespace velmora::gui::testing {
namespace {

using store::ConnectionRow;

// The expected texts for the tests, indexed from 0 while the list counts from 1, so position 2 is
// kRows[1]. The types are padded to five characters, so trimming anywhere on the way to the widget
// or back would break a comparison.
const std::vector<ConnectionRow> kRows{
    {"FTP  ", "Conexión Central", "srv1", "10.0.0.1", "21"},
    {"POP3 ", "Correo", "srv2", "10.0.0.2", "110"},
    {"SMTP ", "Salida", "srv3", "10.0.0.3", "-1"},
};

class ListViewTest : public ::testing::Test {
 protected:
  // Fills the list without showing the widget. Tests that send mouse or key events call Show
  // themselves, and the others work on the hidden widget.
  void SetUp() override {
    widget.setGeometry(0, 0, 469, 154);
    widget.setSelectionMode(QAbstractItemView::SingleSelection);
    widget.setSelectionBehavior(QAbstractItemView::SelectRows);
    for (const char* caption : {"Tipo", "Conexión", "Servidor", "Dirección IP", "Puerto"}) {
      list.AddColumn(caption, 1200);
    }
    for (std::size_t i = 0; i < kRows.size(); ++i) {
      // Keys follow positions: the row at index 0 gets "K1" and the one at index 2 gets "K3".
      list.AddRow("K" + std::to_string(i + 1), kRows[i]);
    }
  }

  // A failed assertion here returns from Show only, so the calling test goes on with its next
  // line.
  void Show() {
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
  }

  // Must stay ahead of the adapter and the spies. Members are built in this order and destroyed in
  // reverse, and the other three are constructed from the widget.
  ListViewWidget widget;
  ListViewWidgetAdapter list{widget};
  QSignalSpy clicked{&widget, &ListViewWidget::rowClicked};
  QSignalSpy doubleClicked{&widget, &ListViewWidget::listDoubleClicked};
};

TEST_F(ListViewTest, WidthsAreTwipsOfFifteenToAPixel) {
  // SetUp makes the widget 469 pixels wide, and 469 x 15 = 7035.
  EXPECT_EQ(list.Width(), 7035.0);
  // Each column was added with a width of 1200 twips, and 1200 / 15 = 80 pixels.
  EXPECT_EQ(widget.columnWidth(0), 80);
}

TEST_F(ListViewTest, RowsKeepTheirKeysTextsAndOrder) {
  ASSERT_EQ(list.RowCount(), 3);
  for (int position = 1; position <= 3; ++position) {
    SCOPED_TRACE(position);
    EXPECT_EQ(list.Row(position), kRows[static_cast<std::size_t>(position - 1)]);
    EXPECT_EQ(list.Key(position), "K" + std::to_string(position));
  }
  // Reads the widget's own texts, where the loop above went through the adapter. Padding lost on
  // display would show up here.
  EXPECT_EQ(RowTexts(widget, 1),
            QStringList({"FTP  ", "Conexión Central", "srv1", "10.0.0.1", "21"}))
      << "the type keeps its trailing spaces";

  // Rows 1 and 2 now hold equal texts, so the key alone tells them apart.
  list.SetRow(2, kRows[0]);
  EXPECT_EQ(list.Row(2), kRows[0]);
  EXPECT_EQ(list.Key(2), "K2") << "a row keeps its key when its texts change";

  Show();
  QTest::mouseClick(widget.header()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(widget.header()->sectionPosition(0) + 5, 5));
  EXPECT_EQ(list.Row(1), kRows[0]) << "a header click does not sort";
  EXPECT_EQ(list.Row(3), kRows[2]);
}

TEST_F(ListViewTest, PositionsOutsideTheListAreHarmless) {
  // Valid positions are 1 to 3. These are the one just before the first, the one just past the
  // last, and a negative one.
  for (const int position : {0, 4, -1}) {
    SCOPED_TRACE(position);
    EXPECT_EQ(list.Row(position), ConnectionRow{});
    EXPECT_EQ(list.Key(position), "");
    // Writes the texts of row 2, so that a write landing on row 1 by mistake would change what is
    // compared after the loop.
    list.SetRow(position, kRows[1]);
    list.Select(position);
  }
  EXPECT_EQ(list.Row(1), kRows[0]);
  EXPECT_EQ(list.SelectedPosition(), std::nullopt);
}

TEST_F(ListViewTest, OneRowAtMostIsSelected) {
  EXPECT_EQ(list.SelectedPosition(), std::nullopt);
  list.Select(2);
  list.Select(3);
  EXPECT_EQ(list.SelectedPosition(), 3);
  // The widget counts selected items, one for a whole row, so five selected cells still make 1.
  EXPECT_EQ(widget.selectedItems().size(), 1);
  EXPECT_EQ(clicked.count(), 0) << "a selection by the program is no click";
  list.Clear();
  // Clear has to drop the selection with the rows, or position 3 would outlive the row it named.
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.SelectedPosition(), std::nullopt);
}

TEST_F(ListViewTest, AClickThatSelectsARowReportsItsPosition) {
  Show();
  ClickRow(widget, 2);
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
  EXPECT_EQ(list.SelectedPosition(), 2);

  // Ctrl+click on the selected row clears the selection: no row was clicked into.
  QTest::mouseClick(widget.viewport(), Qt::LeftButton, Qt::ControlModifier,
                    widget.visualItemRect(widget.topLevelItem(1)).center());
  EXPECT_EQ(list.SelectedPosition(), std::nullopt);
  EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ListViewTest, MovingTheSelectionWithTheKeyboardCountsAsAClick) {
  Show();
  ClickRow(widget, 1);
  QTest::keyClick(&widget, Qt::Key_Down);
  // One signal comes from the click on row 1 and one from the Down key, so the key's report is at
  // index 1.
  ASSERT_EQ(clicked.count(), 2);
  EXPECT_EQ(clicked.at(1).at(0).toInt(), 2);
  QTest::keyClick(&widget, Qt::Key_Right);  // moves nothing
  EXPECT_EQ(clicked.count(), 2);
}

// Whatever moves the selection onto a row reports that row, so the buttons
// that follow ItemClick never show the state of a row no longer selected.
TEST_F(ListViewTest, EveryWayOfSelectingARowReportsIt) {
  const auto at = [this](int position) {
    return widget.visualItemRect(widget.topLevelItem(position - 1)).center();
  };
  // Presses on one row, moves through the centre of each row below it and releases on the last. It
  // works downwards only: with `to` above `from` no move is sent.
  const auto drag = [this, at](int from, int to) {
    QTest::mousePress(widget.viewport(), Qt::LeftButton, Qt::NoModifier, at(from));
    for (int position = from + 1; position <= to; ++position) {
      // A move changes no button, hence NoButton, but it carries the left button as held. Without
      // that the view would see plain hovering instead of a drag.
      QMouseEvent move(QEvent::MouseMove, at(position),
                       widget.viewport()->mapToGlobal(at(position)), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(widget.viewport(), &move);
    }
    QTest::mouseRelease(widget.viewport(), Qt::LeftButton, Qt::NoModifier, at(to));
  };
  struct Case {
    const char* name;
    std::function<void()> act;
    int selected;               // the row selected afterwards
    std::vector<int> reported;  // rowClicked, in order
  };
  const std::vector<Case> cases{
      {"right click",
       [&] { QTest::mouseClick(widget.viewport(), Qt::RightButton, Qt::NoModifier, at(3)); },
       3,
       {3}},
      {"middle click",
       [&] { QTest::mouseClick(widget.viewport(), Qt::MiddleButton, Qt::NoModifier, at(2)); },
       2,
       {2}},
      {"drag from row 1 to row 3", [&] { drag(1, 3); }, 3, {2, 3}},
      {"End", [&] { QTest::keyClick(&widget, Qt::Key_End); }, 3, {3}},
      {"Page Down", [&] { QTest::keyClick(&widget, Qt::Key_PageDown); }, 3, {3}},
      {"Ctrl+Down, then Space",
       [&] {
         // Two key events but a single expected report: together they bring the selection onto row
         // 2 once.
         QTest::keyClick(&widget, Qt::Key_Down, Qt::ControlModifier);
         QTest::keyClick(&widget, Qt::Key_Space);
       },
       2,
       {2}},
  };
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from row 1, whatever the previous one left selected. The log is cleared
    // after this click, so only the signals of the action are compared; that is why the drag from
    // row 1 expects 2 and 3 but no 1.
    ClickRow(widget, 1);
    clicked.clear();
    c.act();
    EXPECT_EQ(list.SelectedPosition(), c.selected);
    std::vector<int> reported;
    for (const QList<QVariant>& signal : clicked) reported.push_back(signal.at(0).toInt());
    EXPECT_EQ(reported, c.reported);
  }
}

TEST_F(ListViewTest, ADoubleClickAnywhereInTheListIsReported) {
  Show();
  DoubleClickRow(widget, 3);
  EXPECT_EQ(doubleClicked.count(), 1);
  EXPECT_EQ(list.SelectedPosition(), 3);
  // Below the last row: still a double click of the list, on the selected row.
  QTest::mouseDClick(widget.viewport(), Qt::LeftButton, Qt::NoModifier,
                     QPoint(40, widget.viewport()->height() - 5));
  // The second double click hits no row, yet it adds one to the count just as the first did.
  EXPECT_EQ(doubleClicked.count(), 2);
}

}  // namespace
}  // namespace velmora::gui::testing

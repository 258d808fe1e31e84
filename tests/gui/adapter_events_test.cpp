// The adapters' events: each widget's own event (a real mouse click or key
// press) calls the handler stored in its adapter with the right argument, and
// a widget that outlives its adapter calls nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QPushButton>
#include <QToolBar>
#include <QWidget>
#include <QtTest/QTest>

#include "gui/list_view_widget.h"
#include "gui/list_view_widget_adapter.h"
#include "gui/qpushbutton_adapter.h"
#include "gui/qtoolbar_adapter.h"
#include "gui/text_box_edit.h"
#include "gui/text_box_edit_adapter.h"
#include "gui/toolbar_setup.h"
#include "gui_fixture.h"

namespace velmora::gui::testing {
namespace {

// One widget of each kind in a shown window, each behind its adapter, every
// handler logging what it was called with.
class Widgets {
 public:
  Widgets() {
    form.resize(520, 260);
    first.setGeometry(10, 10, 120, 20);
    box.setGeometry(10, 40, 120, 20);
    box.setText(QStringLiteral("abc"));
    button.setGeometry(150, 10, 80, 24);
    for (const char* caption : {"&Editar", "&Subir", "&Bajar"}) {
      QAction* action = bar.addAction(QString::fromUtf8(caption));
      action->setIconText(action->text());
    }
    DressToolbar(bar, ListToolbarImages(), {1, 2, 3}, QSize(42, 36), ToolTips::kFromForm);
    bar.setGeometry(250, 10, 136, 36);
    list.setGeometry(10, 80, 469, 154);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);

    textBox.emplace(box);
    commandButton.emplace(button);
    toolbar.emplace(bar);
    listView.emplace(list);
    listView->AddColumn("Tipo", 1200);
    for (const char* key : {"K1", "K2", "K3"}) listView->AddRow(key, {"FTP  ", key, "", "", "21"});
    textBox->SetGotFocusHandler([this] { log.push_back("GotFocus"); });
    textBox->SetKeyPressFilter([this](int key) {
      log.push_back("KeyPress " + std::to_string(key));
      return key == 'x' ? 0 : key;
    });
    commandButton->SetClickHandler([this] { log.push_back("Click"); });
    toolbar->SetButtonClickHandler(
        [this](int index) { log.push_back("ButtonClick " + std::to_string(index)); });
    listView->SetItemClickHandler(
        [this](int position) { log.push_back("ItemClick " + std::to_string(position)); });
    listView->SetDblClickHandler([this] { log.push_back("DblClick"); });
  }

  // Shows the window with the focus in `first`, the log emptied.
  bool Show() {
    form.show();
    if (!QTest::qWaitForWindowActive(&form)) return false;
    first.setFocus();
    log.clear();
    return first.hasFocus();
  }

  void DropAdapters() {
    textBox.reset();
    commandButton.reset();
    toolbar.reset();
    listView.reset();
  }

  QWidget form;
  TextBoxEdit first{&form};
  TextBoxEdit box{&form};
  QPushButton button{QStringLiteral("Examinar"), &form};
  QToolBar bar{&form};
  ListViewWidget list{&form};
  std::optional<TextBoxEditAdapter> textBox;
  std::optional<QPushButtonAdapter> commandButton;
  std::optional<QToolBarAdapter> toolbar;
  std::optional<ListViewWidgetAdapter> listView;
  std::vector<std::string> log;
};

struct EventCase {
  const char* what;
  std::function<void(Widgets&)> act;  // on the widgets only
  std::vector<std::string> logged;
  QString boxText;  // what the box holds afterwards, with the adapters
};

// The operator's actions, each on a window of its own.
const std::vector<EventCase>& Cases() {
  static const std::vector<EventCase> cases{
      {"a click into the box",
       [](Widgets& w) { QTest::mouseClick(&w.box, Qt::LeftButton); },
       {"GotFocus"},
       QStringLiteral("abc")},
      {"Tab into the box",
       [](Widgets& w) { QTest::keyClick(&w.first, Qt::Key_Tab); },
       {"GotFocus"},
       QStringLiteral("abc")},
      {"typing into the box",
       [](Widgets& w) {
         w.box.setFocus();
         w.box.end(false);
         w.log.clear();
         QTest::keyClicks(&w.box, QStringLiteral("ax"));
       },
       {"KeyPress 97", "KeyPress 120"},
       QStringLiteral("abca")},
      {"the push button",
       [](Widgets& w) { QTest::mouseClick(&w.button, Qt::LeftButton); },
       {"Click"},
       QStringLiteral("abc")},
      {"toolbar button 3",
       [](Widgets& w) { ClickToolbarButton(w.bar, 3); },
       {"ButtonClick 3"},
       QStringLiteral("abc")},
      {"a disabled toolbar button",
       [](Widgets& w) {
         w.bar.actions().at(1)->setEnabled(false);
         ClickToolbarButton(w.bar, 2);
       },
       {},
       QStringLiteral("abc")},
      {"a click on row 2",
       [](Widgets& w) { ClickRow(w.list, 2); },
       {"ItemClick 2"},
       QStringLiteral("abc")},
      // The first click of the pair selects the row.
      {"a double click on row 3",
       [](Widgets& w) { DoubleClickRow(w.list, 3); },
       {"ItemClick 3", "DblClick"},
       QStringLiteral("abc")},
  };
  return cases;
}

TEST(AdapterEvents, EachWidgetsEventCallsItsAdaptersHandler) {
  for (const EventCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    Widgets w;
    ASSERT_TRUE(w.Show());
    c.act(w);
    EXPECT_EQ(w.log, c.logged);
    EXPECT_EQ(w.box.text(), c.boxText);
  }
}

// A form's widgets are destroyed after their adapters: what they still send
// then must reach no handler, nor the destroyed adapter.
TEST(AdapterEvents, AWidgetOutlivingItsAdapterCallsNothing) {
  for (const EventCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    Widgets w;
    ASSERT_TRUE(w.Show());
    w.DropAdapters();
    c.act(w);
    EXPECT_TRUE(w.log.empty()) << w.log.front();
  }
}

}  // namespace
}  // namespace velmora::gui::testing

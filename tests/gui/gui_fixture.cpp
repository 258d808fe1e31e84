#include "gui_fixture.h"

#include <memory>
#include <utility>

#include <QApplication>
#include <QContextMenuEvent>
#include <QTimer>
#include <QtTest/QTest>

#include "gui/toolbar_setup.h"

namespace velmora::gui::testing {

void ClickToolbarButton(const QToolBar& bar, int number) {
  QTest::mouseClick(ToolbarButton(bar, number), Qt::LeftButton);
}

namespace {

QPoint RowCenter(const ListViewWidget& list, int position) {
  return list.visualItemRect(list.topLevelItem(position - 1)).center();
}

}  // namespace

void ClickRow(ListViewWidget& list, int position) {
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, RowCenter(list, position));
}

void DoubleClickRow(ListViewWidget& list, int position) {
  // A double click arrives as press, release, double-click press, release.
  ClickRow(list, position);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, RowCenter(list, position));
}

QMenu* OpenContextMenu(QLineEdit& box) {
  const QPoint at(5, 5);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, box.mapToGlobal(at));
  QApplication::sendEvent(&box, &event);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// A menu entry's text is its name, then a tab and its shortcut if it shows one.
QString EntryName(const QAction& entry) { return entry.text().section(QLatin1Char('\t'), 0, 0); }
bool ShowsShortcut(const QAction& entry) { return entry.text().contains(QLatin1Char('\t')); }

QAction* EntryNamed(const QMenu& menu, const QString& name) {
  for (QAction* action : menu.actions()) {
    if (EntryName(*action) == name) return action;
  }
  return nullptr;
}

QStringList RowTexts(const QTreeWidget& list, int position) {
  QStringList texts;
  const QTreeWidgetItem* item = list.topLevelItem(position - 1);
  if (item == nullptr) return texts;
  for (int column = 0; column < 5; ++column) texts << item->text(column);
  return texts;
}

namespace {

// Polls for the modal dialog: one opened through an access letter comes up
// only after the button's animated click.
void RunOnModalDialog(const std::shared_ptr<bool>& ran,
                      const std::shared_ptr<std::function<void(QDialog&)>>& script, int triesLeft) {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr) {
    if (triesLeft == 0) {
      ADD_FAILURE() << "no modal dialog came up";
      return;
    }
    QTimer::singleShot(10, qApp,
                       [ran, script, triesLeft] { RunOnModalDialog(ran, script, triesLeft - 1); });
    return;
  }
  // Focus and keyboard go to the active window only; wait for the dialog to
  // take over from its owner.
  if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
    ADD_FAILURE() << "the dialog did not become the active window";
  }
  (*script)(*dialog);
  *ran = true;
  if (dialog->isVisible()) {
    ADD_FAILURE() << "the script left the dialog open";
    dialog->done(QDialog::Rejected);
  }
}

}  // namespace

std::shared_ptr<bool> WhenModalDialogShown(std::function<void(QDialog& dialog)> script) {
  auto ran = std::make_shared<bool>(false);
  auto shared = std::make_shared<std::function<void(QDialog&)>>(std::move(script));
  QTimer::singleShot(0, qApp, [ran, shared] { RunOnModalDialog(ran, shared, 500); });
  return ran;
}

}  // namespace velmora::gui::testing

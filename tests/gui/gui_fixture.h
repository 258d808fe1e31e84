#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QWidget>

#include "gui/list_view_widget.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace velmora::gui::testing {

// The widget called `name` among the children of `root`, or nullptr.
template <class T>
T* Find(const QWidget& root, const char* name) {
  return root.findChild<T*>(QString::fromLatin1(name));
}

// Mouse clicks as the operator makes them.
void ClickToolbarButton(const QToolBar& bar, int number);
void ClickRow(ListViewWidget& list, int position);
void DoubleClickRow(ListViewWidget& list, int position);

// Opens the box's context menu as a right click does; the menu shown, or
// nullptr. Its entries' names, and whether each shows its shortcut.
QMenu* OpenContextMenu(QLineEdit& box);
QString EntryName(const QAction& entry);
bool ShowsShortcut(const QAction& entry);
QAction* EntryNamed(const QMenu& menu, const QString& name);

// The five column texts of the row at `position` (from 1).
QStringList RowTexts(const QTreeWidget& list, int position);

// Runs `script` on the modal dialog as soon as it is up; arm it before the
// action that opens the dialog. A dialog the script leaves open is closed
// with a failure, so that a broken test cannot hang in the dialog's loop.
// The returned flag tells afterwards whether the script ran.
std::shared_ptr<bool> WhenModalDialogShown(std::function<void(QDialog& dialog)> script);

// Text as the program keeps it.
inline QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace velmora::gui::testing

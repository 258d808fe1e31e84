/*
 * Operates the real Qt main window with QTest mouse and key events and hands back what it shows as
 * plain strings, numbers and flags, so that shared scenarios can run without Qt types. Open comes
 * first, because it builds the window that the other calls look into. Folder choices and message
 * answers are queued in dialogs_ ahead of the action that needs them, and its log is read
 * afterwards. While the steps given to WhenDialogShown run, dialog_ points to the open dialog, and
 * Root and the dialog queries refer to it; once they return it is null again.
 */
#include "qt_main_window_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QtTest/QTest>

#include "gui/list_view_widget.h"
#include "gui/update_window.h"
#include "gui_fixture.h"

namespace velmora::gui::testing {
namespace {

std::string U(const QString& text) { return text.toStdString(); }

// An access letter clicks its button with an animation: the button is held
// down until the click lands.
bool AButtonIsHeldDown(const QWidget& window) {
  // The search is recursive, so a button nested in a toolbar or a frame counts too.
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->isDown()) return true;
  }
  return false;
}

}  // namespace

QtMainWindowDriver::~QtMainWindowDriver() = default;

void QtMainWindowDriver::Open(store::FileKey key) {
  // Destroys the previous window before the next one is built. With the assignment alone, both
  // would exist while the new one is constructed.
  window_.reset();
  window_ = std::make_unique<MainWindow>(std::move(key), dialogs_);
  // The window is also the context object, so the connection goes away with it. The counter is not
  // reset here and runs on over repeated calls of Open.
  QObject::connect(window_.get(), &MainWindow::programEndRequested, window_.get(),
                   [this] { ++ended_; });
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

bool QtMainWindowDriver::WindowShown() const { return window_->isVisible(); }

void QtMainWindowDriver::Choose(std::optional<std::string> folder) {
  // Queued before the click, because the click is handled at once and the answer has to be waiting
  // by then. No folder is passed on as nullopt.
  dialogs_.QueueFolder(folder ? std::optional<QString>(Q(*folder)) : std::nullopt);
  if (auto* button = Widget<QPushButton>("cmdExaminar")) QTest::mouseClick(button, Qt::LeftButton);
}

std::vector<std::string> QtMainWindowDriver::FolderPrompts() const {
  std::vector<std::string> prompts;
  for (const QString& prompt : dialogs_.folderPrompts()) prompts.push_back(U(prompt));
  return prompts;
}

// Tries a label first, then a line edit. A control of another kind fails the test, while one that
// was not found just gives an empty string here.
std::string QtMainWindowDriver::Text(const char* control) const {
  QWidget* widget = Widget(control);
  if (const auto* label = qobject_cast<QLabel*>(widget)) return U(label->text());
  if (const auto* box = qobject_cast<QLineEdit*>(widget)) return U(box->text());
  if (widget != nullptr) ADD_FAILURE() << control << " holds no text";
  return {};
}

// Differs from Text in a box that hides its input: displayText gives the mask characters on the
// screen, where text gives what was typed.
std::string QtMainWindowDriver::Shown(const char* box) const {
  const auto* edit = Widget<QLineEdit>(box);
  return edit != nullptr ? U(edit->displayText()) : std::string();
}

std::string QtMainWindowDriver::SelectedText(const char* box) const {
  const auto* edit = Widget<QLineEdit>(box);
  return edit != nullptr ? U(edit->selectedText()) : std::string();
}

std::string QtMainWindowDriver::Focused() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? U(focus->objectName()) : std::string();
}

// False for a control that was not found as well as for a disabled one. Qt also counts a control
// as disabled when its parent is.
bool QtMainWindowDriver::Enabled(const char* control) const {
  const QWidget* widget = Widget(control);
  return widget != nullptr && widget->isEnabled();
}

void QtMainWindowDriver::Focus(const char* control) {
  if (QWidget* widget = Widget(control)) widget->setFocus();
}

void QtMainWindowDriver::Click(const char* control) {
  QWidget* widget = Widget(control);
  if (widget == nullptr) return;
  // A box is clicked on its first line of text, whatever its height.
  const QPoint at = qobject_cast<QLineEdit*>(widget) != nullptr ? QPoint(widget->width() / 2, 8)
                                                                : widget->rect().center();
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void QtMainWindowDriver::Type(const char* box, const std::string& text) {
  if (QWidget* widget = Widget(box)) QTest::keyClicks(widget, Q(text));
}

// Sends the key to whatever control has the focus, in the main window or a dialog, so the focus
// must be set beforehand. With no focus the test fails and nothing is sent.
void QtMainWindowDriver::Press(e2e::Key key) {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) {
    ADD_FAILURE() << "no control has the focus";
    return;
  }
  switch (key) {
    case e2e::Key::kTab:
      QTest::keyClick(focus, Qt::Key_Tab);
      break;
    case e2e::Key::kShiftTab:
      // Qt reports Shift+Tab as a key of its own, Backtab, so no Shift modifier is added.
      QTest::keyClick(focus, Qt::Key_Backtab);
      break;
    case e2e::Key::kDown:
      QTest::keyClick(focus, Qt::Key_Down);
      break;
    case e2e::Key::kEscape:
      QTest::keyClick(focus, Qt::Key_Escape);
      break;
    case e2e::Key::kBackspace:
      QTest::keyClick(focus, Qt::Key_Backspace);
      break;
    case e2e::Key::kCtrlV:
      QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
      break;
  }
}

void QtMainWindowDriver::PressAlt(char letter) {
  // Shortcuts reach the active window only; frmMain takes over again once
  // the dialog has gone.
  QWidget& target = Root();
  if (QApplication::activeWindow() != &target) {
    target.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&target] { return QApplication::activeWindow() == &target; }));
  }
  // Counts from Key_A by the letter's distance from 'A', in either case: 'c' becomes 'C', 2
  // further on, which gives Key_C. Only the letters A to Z give a meaningful key.
  const auto key =
      static_cast<Qt::Key>(Qt::Key_A + (QChar::fromLatin1(letter).toUpper().unicode() - 'A'));
  QTest::keyClick(&target, key, Qt::AltModifier);
  // Returns only after the animated click has landed, so that the caller can check its effect
  // straight away.
  EXPECT_TRUE(QTest::qWaitFor([&target] { return !AButtonIsHeldDown(target); }));
}

void QtMainWindowDriver::PutOnClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(Q(text));
}

void QtMainWindowDriver::ClickRow(int position) {
  // Looked up in the main window rather than through Root, since the list belongs there even while
  // a dialog is up. The qualified call below is needed because this method hides the free function
  // of the same name.
  if (auto* list = window_->findChild<ListViewWidget*>("ListView"))
    testing::ClickRow(*list, position);
}

void QtMainWindowDriver::DoubleClickRow(int position) {
  if (auto* list = window_->findChild<ListViewWidget*>("ListView")) {
    testing::DoubleClickRow(*list, position);
  }
}

std::vector<e2e::Row> QtMainWindowDriver::Rows() const {
  std::vector<e2e::Row> rows;
  const auto* list = window_->findChild<ListViewWidget*>("ListView");
  // Positions start at 1, as in RowTexts. The null test in the condition makes a missing list come
  // out as no rows.
  for (int position = 1; list != nullptr && position <= list->topLevelItemCount(); ++position) {
    e2e::Row row;
    for (const QString& text : RowTexts(*list, position)) row.push_back(U(text));
    rows.push_back(std::move(row));
  }
  return rows;
}

int QtMainWindowDriver::SelectedRow() const {
  const auto* list = window_->findChild<ListViewWidget*>("ListView");
  // 0 stands for no selection, which cannot be mistaken for a row because positions start at 1.
  return list != nullptr ? list->selectedPosition().value_or(0) : 0;
}

void QtMainWindowDriver::ClickToolbarButton(const char* toolbar, int number) {
  if (const auto* bar = Widget<QToolBar>(toolbar)) testing::ClickToolbarButton(*bar, number);
}

std::vector<bool> QtMainWindowDriver::ButtonStates() const {
  std::vector<bool> states;
  // Puts the states of both bars into one flat vector, Toolbar first, so callers that compare it
  // depend on this order. A separator is an action too and would take a place in it.
  for (const char* name : {"Toolbar", "ToolbarList"}) {
    const auto* bar = window_->findChild<QToolBar*>(name);
    if (bar == nullptr) continue;
    for (const QAction* action : bar->actions()) states.push_back(action->isEnabled());
  }
  return states;
}

// Call it before the action that opens the dialog, since a modal dialog holds that action up until
// it closes. The caller checks the returned flag afterwards to learn whether the steps ran at all.
std::shared_ptr<bool> QtMainWindowDriver::WhenDialogShown(std::function<void()> steps) {
  return WhenModalDialogShown([this, steps = std::move(steps)](QDialog& dialog) {
    if (qobject_cast<UpdateWindow*>(&dialog) == nullptr) {
      ADD_FAILURE() << "the modal window up is not frmUpdate";
      return;
    }
    dialog_ = &dialog;
    steps();
    // Cleared because the dialog need not outlive the steps. From here on Root means the main
    // window again.
    dialog_ = nullptr;
  });
}

bool QtMainWindowDriver::DialogOpen() const {
  // Asks whether a dialog object exists under the main window, not whether it is visible, so one
  // that is hidden but not destroyed still counts as open.
  return !window_->findChildren<UpdateWindow*>().isEmpty();
}

std::string QtMainWindowDriver::DialogCaption() const {
  return dialog_ != nullptr ? U(dialog_->windowTitle()) : std::string();
}

bool QtMainWindowDriver::DialogModal() const {
  // Being flagged modal is not enough: the dialog must also belong to this window and be the modal
  // widget now in front.
  return dialog_ != nullptr && dialog_->isModal() && dialog_->parentWidget() == window_.get() &&
         QApplication::activeModalWidget() == dialog_;
}

std::pair<int, int> QtMainWindowDriver::DialogOffCentreTwice() const {
  if (dialog_ == nullptr) return {0, 0};
  const QRect d = dialog_->frameGeometry();
  const QRect m = window_->frameGeometry();
  // Left plus right is twice the centre, which avoids losing half pixels to rounding. A dialog
  // from 100 to 299 over a window from 50 to 350 gives 399 - 400 = -1, half a pixel to the left.
  // Without a dialog the result is also {0, 0}, so check DialogOpen separately.
  return {(d.left() + d.right()) - (m.left() + m.right()),
          (d.top() + d.bottom()) - (m.top() + m.bottom())};
}

void QtMainWindowDriver::CloseDialogWithTheCloseBox() {
  if (dialog_ != nullptr) dialog_->close();
}

bool QtMainWindowDriver::WindowTakesInput() const {
  // Any modal widget blocks the main window, so a message box counts here as much as frmUpdate.
  return QApplication::activeModalWidget() == nullptr;
}

std::vector<e2e::ShownMessage> QtMainWindowDriver::Messages() const {
  std::vector<e2e::ShownMessage> messages;
  for (const ScriptedDialogs::Message& m : dialogs_.messages()) {
    // The owner is reduced to a flag telling whether it was the main window, so no widget pointer
    // leaves the driver.
    messages.push_back({U(m.text), m.icon, m.buttons, U(m.title), m.owner == window_.get()});
  }
  return messages;
}

void QtMainWindowDriver::QueueAnswer(window::MessageResult answer) { dialogs_.QueueAnswer(answer); }

void QtMainWindowDriver::ClearMessages() { dialogs_.ClearLog(); }

int QtMainWindowDriver::EndRequests() const { return ended_; }

QWidget& QtMainWindowDriver::Root() const {
  // The cast gives both branches the type QWidget&, which the conditional needs to return a
  // reference to either window.
  return dialog_ != nullptr ? static_cast<QWidget&>(*dialog_) : *window_;
}

}  // namespace velmora::gui::testing

namespace velmora::e2e {

// The shared scenarios get this front end through the interface alone. The driver comes without an
// open window, so Open must follow.
std::unique_ptr<MainWindowDriver> MakeMainWindowDriver() {
  return std::make_unique<gui::testing::QtMainWindowDriver>();
}

}  // namespace velmora::e2e

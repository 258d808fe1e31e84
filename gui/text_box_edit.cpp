#include "gui/text_box_edit.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace velmora::gui {
namespace {

constexpr int kBackspace = 8;

bool IsTypedCharacter(const QKeyEvent& event) {
  if (event.text().isEmpty()) return false;
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    return false;
  }
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
      return false;
    default:
      return true;
  }
}

// The control character a Ctrl combination types on the platform the forms
// come from: Ctrl+A to Ctrl+Z are 1 to 26 (Ctrl+C 3, Ctrl+V 22, Ctrl+X 24),
// Ctrl+Backspace is 127; 0 for any other key. The edit box's copy, paste and
// cut are bound to those characters there, so a filter that discards them
// discards the shortcut too.
int ControlCharacter(int key, Qt::KeyboardModifiers modifiers) {
  modifiers &= ~Qt::KeypadModifier;
  if ((modifiers & ~Qt::ShiftModifier) != Qt::ControlModifier) return 0;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
  if (key == Qt::Key_Backspace) return 127;
  return 0;
}

int ControlCharacter(const QKeyEvent& event) {
  return ControlCharacter(event.key(), event.modifiers());
}

// The focus goes to a popup or another window of the program and comes back
// to the same box, as against moving between controls.
bool LeavesForAWhile(Qt::FocusReason reason) {
  return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

// The entries of the box's context menu by Qt's own text, and the words of a
// Spanish Windows edit box for them; Qt's Spanish texts call Delete "Borrar".
struct MenuEntry {
  const char* qtText;
  const char* shown;
};
constexpr MenuEntry kMenuEntries[] = {
    {"&Undo", "&Deshacer"},
    {"&Redo", "&Rehacer"},
    {"Cu&t", "Cor&tar"},
    {"&Copy", "&Copiar"},
    {"&Paste", "&Pegar"},
    {"Delete", "&Eliminar"},
    {"Select All", "Seleccionar todo"},
};

}  // namespace

TextBoxEdit::TextBoxEdit(QWidget* parent) : QLineEdit(parent) {}

void TextBoxEdit::setKeyFilter(KeyFilter filter) { keyFilter_ = std::move(filter); }

void TextBoxEdit::takeFocus() {
  const bool alreadyFocused = hasFocus();
  setFocus(Qt::OtherFocusReason);
  if (alreadyFocused || !hasFocus()) emit focusReceived();
}

void TextBoxEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const bool cameBack = focusAway_ && LeavesForAWhile(event->reason());
  focusAway_ = false;
  if (cameBack) return;
  emit focusReceived();
  holdSelection_ = event->reason() == Qt::MouseFocusReason;
  heldStart_ = hasSelectedText() ? selectionStart() : cursorPosition();
  heldLength_ = selectionLength();
}

void TextBoxEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  focusAway_ = LeavesForAWhile(event->reason());
}

void TextBoxEdit::hideEvent(QHideEvent* event) {
  // A window shown again gives its box the focus anew.
  if (!event->spontaneous()) focusAway_ = false;
  QLineEdit::hideEvent(event);
}

void TextBoxEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  DressContextMenu(*menu);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// Qt writes each entry's shortcut into its text after a tab.
void TextBoxEdit::DressContextMenu(QMenu& menu) const {
  for (QAction* action : menu.actions()) {
    const QString text = action->text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    const QString name = tab < 0 ? text : text.left(tab);
    QString shortcut = tab < 0 ? QString() : text.mid(tab + 1);
    for (const MenuEntry& entry : kMenuEntries) {
      if (name != QLineEdit::tr(entry.qtText)) continue;
      if (!shortcut.isEmpty() &&
          !ShortcutWorks(QKeySequence::fromString(shortcut, QKeySequence::NativeText))) {
        shortcut.clear();
      }
      QString shown = QString::fromUtf8(entry.shown);
      if (!shortcut.isEmpty()) shown += QLatin1Char('\t') + shortcut;
      action->setText(shown);
      break;
    }
  }
}

bool TextBoxEdit::ShortcutWorks(const QKeySequence& shortcut) const {
  if (!keyFilter_ || shortcut.count() != 1) return true;
  const QKeyCombination combination = shortcut[0];
  const int control = ControlCharacter(combination.key(), combination.keyboardModifiers());
  return control == 0 || keyFilter_(control) == control;
}

void TextBoxEdit::mousePressEvent(QMouseEvent* event) {
  // A middle click pastes at the pointer; what it leaves must stand.
  if (event->button() == Qt::MiddleButton) holdSelection_ = false;
  QLineEdit::mousePressEvent(event);
  if (!holdSelection_) return;
  RestoreHeldSelection();
  if (event->button() != Qt::LeftButton) holdSelection_ = false;
}

void TextBoxEdit::mouseMoveEvent(QMouseEvent* event) {
  // No drag selection within the click that brought the focus.
  if (holdSelection_ && (event->buttons() & Qt::LeftButton)) return;
  QLineEdit::mouseMoveEvent(event);
}

void TextBoxEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (!holdSelection_) return;
  RestoreHeldSelection();
  holdSelection_ = false;
}

void TextBoxEdit::RestoreHeldSelection() {
  if (heldLength_ > 0) {
    setSelection(heldStart_, heldLength_);
  } else {
    setCursorPosition(heldStart_);
  }
}

void TextBoxEdit::keyPressEvent(QKeyEvent* event) {
  if (!keyFilter_) {
    QLineEdit::keyPressEvent(event);
  } else if (IsTypedCharacter(*event)) {
    TypeFiltered(*event);
  } else if (const int control = ControlCharacter(*event); control != 0) {
    const int result = keyFilter_(control);
    if (result == control) {
      QLineEdit::keyPressEvent(event);  // the shortcut's own work
    } else {
      event->accept();
      if (result == kBackspace) backspace();
    }
  } else {
    QLineEdit::keyPressEvent(event);
  }
}

void TextBoxEdit::TypeFiltered(QKeyEvent& event) {
  const QList<uint> typed = event.text().toUcs4();
  QList<int> passed;
  for (const uint character : typed) {
    const int result = keyFilter_(static_cast<int>(character));
    if (result != 0) passed.append(result);
  }
  const bool unchanged = passed.size() == typed.size() &&
                         std::equal(passed.begin(), passed.end(), typed.begin(),
                                    [](int a, uint b) { return static_cast<uint>(a) == b; });
  if (unchanged) {
    QLineEdit::keyPressEvent(&event);
    return;
  }
  event.accept();
  for (const int character : passed) {
    if (character == kBackspace) {
      backspace();
    } else {
      const auto codePoint = static_cast<char32_t>(character);
      insert(QString::fromUcs4(&codePoint, 1));
    }
  }
}

}  // namespace velmora::gui

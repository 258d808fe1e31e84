#include "gui/text_box_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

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
  emit focusReceived();
  holdSelection_ = event->reason() == Qt::MouseFocusReason;
  heldStart_ = hasSelectedText() ? selectionStart() : cursorPosition();
  heldLength_ = selectionLength();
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
  if (keyFilter_ && IsTypedCharacter(*event)) {
    TypeFiltered(*event);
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

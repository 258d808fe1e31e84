#include "gui/qt_text_box.h"

#include "gui/text_conversion.h"

namespace velmora::gui {

std::string QtTextBox::Text() const { return ToUtf8(edit_.text()); }

void QtTextBox::SetText(const std::string& text) { edit_.setText(ToQString(text)); }

void QtTextBox::SetSelection(int start, int length) {
  const QString text = edit_.text();
  const int from = Utf16Offset(text, start);
  const int to = Utf16Offset(text, start + length);
  if (to > from) {
    edit_.setSelection(from, to - from);
  } else {
    edit_.setCursorPosition(from);
  }
}

void QtTextBox::SetFocus() { edit_.takeFocus(); }

}  // namespace velmora::gui

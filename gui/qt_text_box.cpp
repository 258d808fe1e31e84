#include "gui/qt_text_box.h"

#include <QObject>
#include <utility>

#include "gui/text_conversion.h"

namespace velmora::gui {

QtTextBox::QtTextBox(TextBoxEdit& edit)
    : edit_(edit),
      focusConnection_(QObject::connect(&edit, &TextBoxEdit::focusReceived, &edit, [this] {
        if (gotFocus_) gotFocus_();
      })) {}

// The edit may outlive this adapter (the form's widgets go after its
// adapters); its signals must not reach a handler that is gone.
QtTextBox::~QtTextBox() {
  QObject::disconnect(focusConnection_);
  edit_.setKeyFilter(nullptr);
}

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

void QtTextBox::SetGotFocusHandler(std::function<void()> handler) {
  gotFocus_ = std::move(handler);
}

void QtTextBox::SetKeyPressFilter(KeyPressFilter filter) { edit_.setKeyFilter(std::move(filter)); }

}  // namespace velmora::gui

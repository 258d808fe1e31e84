#include "gui/text_box_edit_adapter.h"

#include <utility>

#include <QObject>

#include "gui/text_conversion.h"

namespace velmora::gui {

TextBoxEditAdapter::TextBoxEditAdapter(TextBoxEdit& edit)
    : edit_(edit),
      focusConnection_(QObject::connect(&edit, &TextBoxEdit::focusReceived, &edit, [this] {
        if (gotFocus_) gotFocus_();
      })) {}

// The edit may outlive this adapter (the form's widgets go after its
// adapters); its signals must not reach a handler that is gone.
TextBoxEditAdapter::~TextBoxEditAdapter() {
  QObject::disconnect(focusConnection_);
  edit_.setKeyFilter(nullptr);
}

std::string TextBoxEditAdapter::Text() const { return ToUtf8(edit_.text()); }

void TextBoxEditAdapter::SetText(const std::string& text) { edit_.setText(ToQString(text)); }

void TextBoxEditAdapter::SetSelection(int start, int length) {
  const QString text = edit_.text();
  const int from = Utf16Offset(text, start);
  const int to = Utf16Offset(text, start + length);
  if (to > from) {
    edit_.setSelection(from, to - from);
  } else {
    edit_.setCursorPosition(from);
  }
}

void TextBoxEditAdapter::SetFocus() { edit_.takeFocus(); }

void TextBoxEditAdapter::SetGotFocusHandler(std::function<void()> handler) {
  gotFocus_ = std::move(handler);
}

void TextBoxEditAdapter::SetKeyPressFilter(KeyPressFilter filter) {
  edit_.setKeyFilter(std::move(filter));
}

}  // namespace velmora::gui

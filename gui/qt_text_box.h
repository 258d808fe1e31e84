#pragma once

#include <string>

#include "gui/text_box_edit.h"
#include "window/controls.h"

namespace velmora::gui {

// A text box of the window logic served by a TextBoxEdit. The box's focus
// signal is wired to the form's GotFocus handler by the window that owns it.
class QtTextBox final : public window::TextBox {
 public:
  explicit QtTextBox(TextBoxEdit& edit) : edit_(edit) {}

  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetSelection(int start, int length) override;
  void SetFocus() override;

 private:
  TextBoxEdit& edit_;
};

}  // namespace velmora::gui

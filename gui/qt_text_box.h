#pragma once

#include <QMetaObject>
#include <functional>
#include <string>

#include "gui/text_box_edit.h"
#include "window/controls.h"

namespace velmora::gui {

// A text box of the window logic served by a TextBoxEdit: the edit's
// focusReceived raises GotFocus, and its key filter is the KeyPress filter.
class QtTextBox final : public window::TextBox {
 public:
  explicit QtTextBox(TextBoxEdit& edit);
  ~QtTextBox() override;
  QtTextBox(const QtTextBox&) = delete;
  QtTextBox& operator=(const QtTextBox&) = delete;

  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetSelection(int start, int length) override;
  void SetFocus() override;
  void SetGotFocusHandler(std::function<void()> handler) override;
  void SetKeyPressFilter(KeyPressFilter filter) override;

 private:
  TextBoxEdit& edit_;
  std::function<void()> gotFocus_;
  QMetaObject::Connection focusConnection_;
};

}  // namespace velmora::gui

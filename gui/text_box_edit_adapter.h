#pragma once

#include <functional>
#include <string>

#include <QMetaObject>

#include "gui/text_box_edit.h"
#include "window/controls.h"

namespace velmora::gui {

// Adapts a TextBoxEdit to the window logic's TextBox: the edit's
// focusReceived raises GotFocus, and its key filter is the KeyPress filter.
class TextBoxEditAdapter final : public window::TextBox {
 public:
  explicit TextBoxEditAdapter(TextBoxEdit& edit);
  ~TextBoxEditAdapter() override;
  TextBoxEditAdapter(const TextBoxEditAdapter&) = delete;
  TextBoxEditAdapter& operator=(const TextBoxEditAdapter&) = delete;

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

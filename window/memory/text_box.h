#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "window/controls.h"
#include "window/memory/focus_scope.h"

namespace velmora::window {

// A text box in memory that behaves like a single-line edit: typing replaces
// the selection, backspace deletes it or the character before the caret.
// Positions count code points.
class MemoryTextBox final : public TextBox {
 public:
  MemoryTextBox(std::string name, MemoryFocusScope& focus);

  std::string Text() const override { return text_; }
  // Like an edit control: the caret goes to the end, nothing is selected.
  void SetText(const std::string& text) override;
  void SetSelection(int start, int length) override;
  void SetFocus() override;

  // The operator's side.
  // Feeds each character of `utf8` through the key filter, as typing does.
  void Type(std::string_view utf8);
  // Presses backspace (character 8), also through the key filter.
  void Backspace();
  // Inserts `utf8` in place of the selection without the key filter.
  void Paste(std::string_view utf8);

  // SetFocus and the operator's focusing alike raise GotFocus; Type and
  // Backspace feed the KeyPress filter.
  void SetGotFocusHandler(std::function<void()> handler) override {
    gotFocus_ = std::move(handler);
  }
  void SetKeyPressFilter(KeyPressFilter filter) override { keyFilter_ = std::move(filter); }

  const std::string& name() const { return name_; }
  int selectionStart() const { return selectionStart_; }
  int selectionLength() const { return selectionLength_; }
  // The last SetSelection call exactly as made, before the box cut it to its
  // text: shows a caller that counts bytes where characters are due.
  std::pair<int, int> requestedSelection() const { return requestedSelection_; }
  std::string SelectedText() const;
  bool focused() const { return focus_.Has(*this); }

 private:
  void Key(char32_t typed);
  void ReplaceSelection(std::u32string_view replacement);
  void DeleteBackward();
  std::u32string Characters() const;

  std::string name_;
  MemoryFocusScope& focus_;
  std::string text_;
  int selectionStart_ = 0;
  int selectionLength_ = 0;
  std::pair<int, int> requestedSelection_{0, 0};
  std::function<void()> gotFocus_;
  KeyPressFilter keyFilter_;
};

}  // namespace velmora::window

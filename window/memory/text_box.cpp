/*
 * Edits UTF-8 text by code point: the text is decoded, changed as UTF-32 and encoded again. Typing
 * and backspace go through Key and its filter, while Paste goes straight to ReplaceSelection,
 * where all edits by the operator end. The selection must stay inside the text, because
 * ReplaceSelection uses it without checking.
 */
#include "window/memory/text_box.h"

#include <algorithm>
#include <cstddef>

#include "store/text.h"

namespace velmora::window {
namespace {

constexpr char32_t kBackspace = 8;

std::size_t Index(int position) { return static_cast<std::size_t>(position); }

}  // namespace

MemoryTextBox::MemoryTextBox(std::string name, MemoryFocusScope& focus)
    : name_(std::move(name)), focus_(focus) {}

void MemoryTextBox::SetText(const std::string& text) {
  text_ = text;
  selectionStart_ = store::CodePointCount(text_);
  selectionLength_ = 0;
}

void MemoryTextBox::SetSelection(int start, int length) {
  requestedSelection_ = {start, length};
  const int size = store::CodePointCount(text_);
  selectionStart_ = std::clamp(start, 0, size);
  // The length is cut to what remains after the start: in a text of 5 characters, a request for
  // (3, 10) becomes start 3, length 2.
  selectionLength_ = std::clamp(length, 0, size - selectionStart_);
}

void MemoryTextBox::SetFocus() {
  // The scope changes first, so a handler that asks focused() gets true. GotFocus is raised even
  // when the box already had the focus.
  focus_.Give(*this);
  if (gotFocus_) gotFocus_();
}

void MemoryTextBox::Type(std::string_view utf8) {
  for (char32_t typed : store::DecodeCodePoints(utf8)) Key(typed);
}

void MemoryTextBox::Backspace() { Key(kBackspace); }

void MemoryTextBox::Paste(std::string_view utf8) {
  ReplaceSelection(store::DecodeCodePoints(utf8));
}

std::string MemoryTextBox::SelectedText() const {
  return store::EncodeCodePoints(
      Characters().substr(Index(selectionStart_), Index(selectionLength_)));
}

void MemoryTextBox::Key(char32_t typed) {
  // The filter can let the character through, put another in its place or return 0 to swallow it.
  const int passed = keyFilter_ ? keyFilter_(static_cast<int>(typed)) : static_cast<int>(typed);
  if (passed == 0) return;
  const auto character = static_cast<char32_t>(passed);
  // Tests the filter's result, not the key pressed, so a filter that returns 8 for another key
  // also deletes.
  if (character == kBackspace) {
    DeleteBackward();
  } else {
    ReplaceSelection(std::u32string_view(&character, 1));
  }
}

void MemoryTextBox::ReplaceSelection(std::u32string_view replacement) {
  std::u32string characters = Characters();
  characters.replace(Index(selectionStart_), Index(selectionLength_), replacement);
  text_ = store::EncodeCodePoints(characters);
  // The caret ends up behind the inserted text: "abcd" with start 1 and length 2, replaced by "X",
  // gives "aXd" and caret 2.
  selectionStart_ += static_cast<int>(replacement.size());
  selectionLength_ = 0;
}

void MemoryTextBox::DeleteBackward() {
  if (selectionLength_ == 0) {
    if (selectionStart_ == 0) return;
    // With nothing selected, the character before the caret becomes the selection and is replaced
    // by nothing: caret 3 turns into start 2, length 1.
    --selectionStart_;
    selectionLength_ = 1;
  }
  ReplaceSelection({});
}

std::u32string MemoryTextBox::Characters() const { return store::DecodeCodePoints(text_); }

}  // namespace velmora::window

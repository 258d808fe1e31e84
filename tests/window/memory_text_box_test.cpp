// The in-memory text box edits like a single-line edit; the window tests
// type through it, so its editing must be right.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "window/memory/text_box.h"

namespace velmora::window {
namespace {

// Checks the editing, key filter and focus rules of the in-memory text box. The first test runs a
// table in which a case sets text and selection, applies one edit, and compares the resulting text
// and caret. The other two cover typing against pasting, and focus passing between boxes that
// share a MemoryFocusScope.
struct EditCase {
  const char* name;
  const char* text;
  // Start, length and caret count characters, not UTF-8 bytes: "ñandú" is 5 long here although it
  // takes 7 bytes.
  int start;
  int length;
  std::function<void(MemoryTextBox&)> edit;
  const char* expected;
  int caret;
};

TEST(MemoryTextBox, EditsLikeASingleLineEdit) {
  // In the first case, start 1 and length 3 select "bcd"; "XY" replaces it and the caret lands at
  // 1 + 2 = 3.
  const EditCase cases[] = {
      {"typing replaces the selection", "abcdef", 1, 3, [](MemoryTextBox& b) { b.Type("XY"); },
       "aXYef", 3},
      {"typing inserts at the caret", "ñandú", 2, 0, [](MemoryTextBox& b) { b.Type("é"); },
       "ñaéndú", 3},
      {"backspace deletes the selection", "abcdef", 1, 3, [](MemoryTextBox& b) { b.Backspace(); },
       "aef", 1},
      {"backspace deletes one character", "ñandú", 5, 0, [](MemoryTextBox& b) { b.Backspace(); },
       "ñand", 4},
      {"backspace at the start", "abc", 0, 0, [](MemoryTextBox& b) { b.Backspace(); }, "abc", 0},
      {"paste replaces the selection", "abc", 0, 3, [](MemoryTextBox& b) { b.Paste("zz"); }, "zz",
       2},
      {"a selection past the end is cut", "abc", 2, 10, [](MemoryTextBox& b) { b.Type("Z"); },
       "abZ", 3},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFocusScope focus;
    MemoryTextBox box("caja", focus);
    box.SetText(c.text);
    // This has to follow SetText, which moves the caret to the end. A length of 10 from position 2
    // of "abc" covers just the "c".
    box.SetSelection(c.start, c.length);
    c.edit(box);
    EXPECT_EQ(box.Text(), c.expected);
    EXPECT_EQ(box.selectionStart(), c.caret);
    EXPECT_EQ(box.selectionLength(), 0);
  }
}

TEST(MemoryTextBox, TypingGoesThroughTheKeyFilterAndPastingDoesNot) {
  MemoryFocusScope focus;
  MemoryTextBox box("caja", focus);
  // The filter returns the key to insert, and 0 drops it: "axub" loses its x and gets a capital U.
  box.SetKeyPressFilter([](int key) { return key == 'x' ? 0 : key == 'u' ? 'U' : key; });
  box.Type("axub");
  EXPECT_EQ(box.Text(), "aUb");
  box.Paste("xu");
  EXPECT_EQ(box.Text(), "aUbxu");
}

TEST(MemoryTextBox, SetTextLeavesTheCaretAtTheEndAndFocusMovesBetweenBoxes) {
  MemoryFocusScope focus;
  MemoryTextBox first("uno", focus);
  MemoryTextBox second("dos", focus);
  int gotFocus = 0;
  // Only the second box has a handler, so the count of 1 comes from its own SetFocus.
  second.SetGotFocusHandler([&] { ++gotFocus; });
  first.SetText("ñu");
  EXPECT_EQ(first.selectionStart(), 2);
  first.SetFocus();
  second.SetFocus();
  EXPECT_FALSE(first.focused());
  EXPECT_TRUE(second.focused());
  EXPECT_EQ(focus.FocusedName(), "dos");
  EXPECT_EQ(gotFocus, 1);
}

}  // namespace
}  // namespace velmora::window

// The text box widget: focus reporting with a selection that survives the
// focusing click and the box's own context menu, the typed-character filter
// that paste bypasses, and the menu that offers only the shortcuts that work.
#include "gui/text_box_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest/QTest>

#include "gui_fixture.h"

namespace velmora::gui::testing {
namespace {

// Types `text` one character at a time as a keyboard would, beyond ASCII too.
void Type(QWidget& widget, const QString& text) {
  for (const QChar character : text) {
    // The key is Key_unknown, so the character travels in the event's text alone and the box has
    // to go by that text.
    QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
  }
}

// A filter as the port box has: digits and backspace only.
int DigitsOnly(int character) {
  // Returns the character to keep it or 0 to discard it. '8' (56) comes back as 56, while 'a' (97)
  // and the 22 of Ctrl+V both give 0.
  return (character >= '0' && character <= '9') || character == 8 ? character : 0;
}

// Two boxes in a window; `second` selects all its text on every focus, as the
// forms' GotFocus handlers do.
class TextBoxEditTest : public ::testing::Test {
 protected:
  // The window is laid out but not shown, so a test that needs real focus calls ShowActive()
  // first. One test relies on the window staying hidden.
  void SetUp() override {
    window.resize(300, 80);
    first.setGeometry(10, 10, 120, 20);
    second.setGeometry(10, 40, 120, 20);
    second.setText(QStringLiteral("servidor"));
    // Only `second` is connected, so a report of focus shows as a full selection there and nowhere
    // else.
    QObject::connect(&second, &TextBoxEdit::focusReceived, &second, &QLineEdit::selectAll);
  }

  void ShowActive() {
    window.show();
    // The window has to be active before setFocus(): in an inactive window Qt only remembers which
    // widget should get the focus, and hasFocus() stays false.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first.setFocus();
    ASSERT_TRUE(first.hasFocus());
  }

  // Declared before its two child boxes so that it is destroyed after them. Each box then detaches
  // from its parent in its own destructor; in the other order the window would try to delete
  // members it did not allocate.
  QWidget window;
  TextBoxEdit first{&window};
  TextBoxEdit second{&window};
};

TEST_F(TextBoxEditTest, EveryWayOfFocusingSelectsTheWholeText) {
  struct Case {
    const char* how;
    std::function<void(TextBoxEdit& from, TextBoxEdit& to)> focus;
  };
  const std::vector<Case> cases{
      {"Tab", [](TextBoxEdit& from, TextBoxEdit&) { QTest::keyClick(&from, Qt::Key_Tab); }},
      {"click in the middle of the text",
       [](TextBoxEdit&, TextBoxEdit& to) {
         // The point is in the box's own coordinates. A press in a line edit normally places the
         // caret, which would undo the selection just made when the focus arrived.
         QTest::mouseClick(&to, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
       }},
      {"press, drag and release",
       [](TextBoxEdit&, TextBoxEdit& to) {
         // A drag would normally leave only the text between x = 20 and x = 50 selected. When it
         // is also what brings the focus, the whole word must stay selected after the release.
         QTest::mousePress(&to, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
         QTest::mouseMove(&to, QPoint(50, 10));
         QTest::mouseRelease(&to, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
       }},
      {"a call", [](TextBoxEdit&, TextBoxEdit& to) { to.takeFocus(); }},
  };
  ShowActive();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Each round starts with the focus elsewhere, or the next way of focusing would be no change
    // of focus. The text is set again because the round before left "x".
    first.setFocus();
    second.setText(QStringLiteral("servidor"));
    c.focus(first, second);
    ASSERT_TRUE(second.hasFocus());
    EXPECT_EQ(second.selectedText(), QStringLiteral("servidor"));
    QTest::keyClicks(&second, QStringLiteral("x"));
    EXPECT_EQ(second.text(), QStringLiteral("x")) << "typing replaces the whole text";
  }
}

TEST_F(TextBoxEditTest, AClickInABoxThatHasTheFocusPlacesTheCursor) {
  ShowActive();
  QTest::mouseClick(&second, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
  ASSERT_EQ(second.selectedText(), QStringLiteral("servidor"));
  // At x = 2 the click falls at the start of the first letter, so the caret lands at 0 and the
  // selection from the first click goes.
  QTest::mouseClick(&second, Qt::LeftButton, Qt::NoModifier, QPoint(2, 10));
  EXPECT_FALSE(second.hasSelectedText());
  EXPECT_EQ(second.cursorPosition(), 0);
}

// The focus goes to the box's menu or to another window and comes back to
// the box: no new focus, so the caret or the selection stays as the operator
// left it, and what is typed next goes there.
TEST_F(TextBoxEditTest, TheFocusComingBackFromAMenuOrAWindowKeepsTheCaretAndTheSelection) {
  struct Away {
    const char* how;
    std::function<void(QWidget& owner, TextBoxEdit& box)> goAndComeBack;
  };
  const std::vector<Away> ways{
      {"its context menu, closed with Escape",
       [](QWidget&, TextBoxEdit& box) {
         QMenu* menu = OpenContextMenu(box);
         ASSERT_NE(menu, nullptr);
         // Escape goes to the menu itself, and the popup check after it proves that the menu
         // closed and no longer holds the keyboard.
         QTest::keyClick(menu, Qt::Key_Escape);
         ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
       }},
      {"another window of the program",
       [](QWidget& owner, TextBoxEdit&) {
         // A second top-level window that lives only as long as this step. The owner is activated
         // explicitly after the close, since which window becomes active then is up to the window
         // system.
         QWidget other;
         other.resize(100, 50);
         other.show();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         other.close();
         owner.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
       }},
  };
  // How the operator leaves the box before the focus goes away. With the caret at 3, "x" makes
  // "ser" + "x" + "vidor"; with 3 characters selected from 1, "x" replaces "erv" and leaves
  // "sxidor".
  struct Left {
    const char* what;
    int start;
    int length;  // 0: the caret at `start`
    const char* afterTyping;
  };
  const std::vector<Left> states{
      {"the caret inside the text", 3, 0, "serxvidor"},
      {"part of the text selected", 1, 3, "sxidor"},
  };
  ShowActive();
  for (const Away& way : ways) {
    for (const Left& state : states) {
      SCOPED_TRACE(std::string(way.how) + ", " + state.what);
      second.setText(QStringLiteral("servidor"));
      // takeFocus() and not setFocus(): from the second round on the box already has the focus,
      // and setFocus() would then report nothing and select nothing.
      second.takeFocus();
      ASSERT_EQ(second.selectedText(), QStringLiteral("servidor"));
      if (state.length > 0) {
        second.setSelection(state.start, state.length);
      } else {
        second.setCursorPosition(state.start);
      }
      // Created after takeFocus(), so that its report is not counted and the count starts at 0 for
      // the trip away and back.
      QSignalSpy received(&second, &TextBoxEdit::focusReceived);

      way.goAndComeBack(window, second);

      ASSERT_TRUE(second.hasFocus());
      EXPECT_EQ(received.count(), 0) << "no new focus";
      // Qt gives -1 as the selection start when nothing is selected. The caret sits at the end of
      // a selection, so the two states expect it at 3 + 0 = 3 and 1 + 3 = 4.
      EXPECT_EQ(second.selectionStart(), state.length > 0 ? state.start : -1);
      EXPECT_EQ(second.selectionLength(), state.length);
      EXPECT_EQ(second.cursorPosition(), state.start + state.length);
      QTest::keyClicks(&second, QStringLiteral("x"));
      EXPECT_EQ(second.text(), QString::fromUtf8(state.afterTyping));

      // A real change of focus selects the whole text again.
      QTest::keyClick(&second, Qt::Key_Backtab);
      ASSERT_TRUE(first.hasFocus());
      QTest::keyClick(&first, Qt::Key_Tab);
      ASSERT_TRUE(second.hasFocus());
      // The same spy has been counting since before the trip, so exactly 1 means that only this
      // Tab back into the box was reported.
      EXPECT_EQ(received.count(), 1);
      EXPECT_EQ(second.selectedText(), QString::fromUtf8(state.afterTyping));
    }
  }
}

// Also guards the return of the focus from the menu: if it counted as new, the whole text would be
// selected and the paste would leave just "XY". Instead "XY" goes in at 3 and the caret ends at 3
// + 2 = 5.
TEST_F(TextBoxEditTest, TheMenusPegarPastesAtTheCaretAndKeepsTheRest) {
  ShowActive();
  second.takeFocus();
  second.setCursorPosition(3);
  QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
  QMenu* menu = OpenContextMenu(second);
  ASSERT_NE(menu, nullptr);
  QAction* paste = EntryNamed(*menu, QStringLiteral("&Pegar"));
  ASSERT_NE(paste, nullptr);
  // Highlighting the entry and pressing Return chooses it as the keyboard would, so the menu
  // closes by itself before the text is checked.
  menu->setActiveAction(paste);
  QTest::keyClick(menu, Qt::Key_Return);
  ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(second.hasFocus());
  EXPECT_EQ(second.text(), QStringLiteral("serXYvidor"));
  EXPECT_EQ(second.cursorPosition(), 5);
}

// The menu speaks as a Spanish Windows edit box's, and shows a shortcut
// beside an entry only where the key does that entry's work in this box.
TEST_F(TextBoxEditTest, TheMenuShowsWindowsWordsAndOnlyTheShortcutsThatWork) {
  // In the order of the menu; the comparison below covers order as well as wording, with the
  // separators left out.
  const QStringList names{"&Deshacer", "&Rehacer",  "Cor&tar",         "&Copiar",
                          "&Pegar",    "&Eliminar", "Seleccionar todo"};
  // The digits filter turns the 22 of Ctrl+V into 0, so that key does nothing in the box and the
  // menu must not advertise it. The identity filter lets it through, so the shortcuts are shown
  // again.
  struct Case {
    const char* box;
    TextBoxEdit::KeyFilter filter;
    bool shortcutsShown;  // beside every entry but Eliminar, whose key is Delete
  };
  const std::vector<Case> cases{
      {"without a filter", nullptr, true},
      {"digits only, as the port box", DigitsOnly, false},
      {"a filter that lets control characters through", [](int character) { return character; },
       true},
  };
  ShowActive();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    first.setKeyFilter(c.filter);
    first.setText(QStringLiteral("12"));
    QMenu* menu = OpenContextMenu(first);
    ASSERT_NE(menu, nullptr);
    QStringList shownNames;
    for (const QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      const QString name = EntryName(*action);
      shownNames << name;
      EXPECT_EQ(ShowsShortcut(*action), c.shortcutsShown && name != QStringLiteral("&Eliminar"))
          << action->text().toStdString();
    }
    EXPECT_EQ(shownNames, names);
    if (c.shortcutsShown) {
      // Qt keeps the shortcut after a tab in the entry's text. It is compared with the platform's
      // own spelling of Paste, not with a fixed string.
      EXPECT_EQ(EntryNamed(*menu, QStringLiteral("&Pegar"))->text().section('\t', 1),
                QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText));
    }
    // The popup has to be closed before the next round opens its own on the same box.
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
  }
}

// With the focus already in the box Qt sends no focus-in event, so the report has to come from
// takeFocus() itself. It must come once, and it selects the whole text again.
TEST_F(TextBoxEditTest, TakeFocusReportsEvenWhenTheBoxHasTheFocusAlready) {
  ShowActive();
  second.setFocus();
  second.setCursorPosition(3);  // the operator clicked into the text
  ASSERT_FALSE(second.hasSelectedText());
  QSignalSpy received(&second, &TextBoxEdit::focusReceived);
  second.takeFocus();
  EXPECT_EQ(received.count(), 1);
  EXPECT_EQ(second.selectedText(), QStringLiteral("servidor"));
}

// Without ShowActive() no focus-in event can arrive, and the count is read without running the
// event loop, so the signal has to be emitted during the call.
TEST_F(TextBoxEditTest, TakeFocusReportsAtOnceWhenTheWindowIsNotActive) {
  QSignalSpy received(&second, &TextBoxEdit::focusReceived);
  second.takeFocus();  // the window was never shown
  EXPECT_EQ(received.count(), 1);
  EXPECT_EQ(second.selectedText(), QStringLiteral("servidor"));
}

TEST_F(TextBoxEditTest, TypedCharactersPassTheFilterOnly) {
  ShowActive();
  std::vector<int> seen;
  first.setKeyFilter([&seen](int character) {
    seen.push_back(character);
    return DigitsOnly(character);
  });
  struct Case {
    const char* typed;
    const char* expected;
  };
  // In "8a0" the filter returns 0 for 'a' alone, which leaves "80"; a rejected character is
  // dropped without stopping those after it.
  const std::vector<Case> cases{
      {"8080", "8080"}, {"8a0", "80"}, {"-1", "1"}, {" 2 ", "2"}, {"ñ9", "9"}, {"+.,e", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    first.clear();
    Type(first, QString::fromUtf8(c.typed));
    EXPECT_EQ(first.text(), QString::fromUtf8(c.expected));
  }
  // Emptied of what the cases above recorded. One call with 0xF1 is expected, where UTF-8 bytes
  // would have given two.
  seen.clear();
  Type(first, QStringLiteral("ñ"));
  EXPECT_EQ(seen, std::vector<int>{0xF1}) << "the filter sees code points";

  first.setText(QStringLiteral("123"));
  first.setCursorPosition(3);
  QTest::keyClick(&first, Qt::Key_Backspace);
  EXPECT_EQ(first.text(), QStringLiteral("12"));
  first.setCursorPosition(0);
  // DigitsOnly lets through just the digits and 8, so Delete can work only if it is never put to
  // the filter. Backspace above does pass it, as 8.
  QTest::keyClick(&first, Qt::Key_Delete);
  EXPECT_EQ(first.text(), QStringLiteral("2")) << "Delete is an editing key, not a character";
}

TEST_F(TextBoxEditTest, PastedAndLoadedTextBypassTheFilter) {
  ShowActive();
  // Stays at 0 to the end: neither setText(), clear() nor paste() may consult the filter, even for
  // text it would refuse.
  int calls = 0;
  first.setKeyFilter([&calls](int character) {
    ++calls;
    return DigitsOnly(character);
  });
  first.setText(QStringLiteral("abc"));
  EXPECT_EQ(first.text(), QStringLiteral("abc"));

  QGuiApplication::clipboard()->setText(QStringLiteral("x-1"));
  first.clear();
  first.paste();  // what the context menu's Paste does
  EXPECT_EQ(first.text(), QStringLiteral("x-1"));
  EXPECT_EQ(calls, 0);
}

// Ctrl+letter types a control character, which the filter sees; the
// shortcut's work is done only when the filter lets the character through.
TEST_F(TextBoxEditTest, CtrlLettersReachTheFilterAsControlCharacters) {
  ShowActive();
  std::vector<int> seen;
  bool passControls = false;
  first.setKeyFilter([&](int character) {
    seen.push_back(character);
    // The condition groups as (passControls || digit or backspace) ? character : 0. The flag is
    // captured by reference, so the test can switch it later without installing another filter.
    return passControls || DigitsOnly(character) != 0 ? character : 0;
  });
  QGuiApplication::clipboard()->setText(QStringLiteral("x-1"));
  // For a letter the character is its place in the alphabet: V is 22, X is 24, A is 1. Shift does
  // not change it.
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int character;
  };
  const Case cases[] = {
      {Qt::Key_V, Qt::ControlModifier, 22},
      {Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, 22},
      {Qt::Key_X, Qt::ControlModifier, 24},
      {Qt::Key_A, Qt::ControlModifier, 1},
      {Qt::Key_Backspace, Qt::ControlModifier, 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    first.setText(QStringLiteral("12"));
    // With everything selected, a cut, a paste or a deletion that slipped through would change
    // "12". Ctrl+A would leave the text alike either way, so its case rests on the recorded
    // character.
    first.selectAll();
    seen.clear();
    QTest::keyClick(&first, c.key, c.modifiers);
    EXPECT_EQ(seen, std::vector<int>{c.character});
    EXPECT_EQ(first.text(), QStringLiteral("12")) << "discarded with its character";
  }

  passControls = true;
  first.clear();
  QTest::keyClick(&first, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(first.text(), QStringLiteral("x-1")) << "a character let through pastes";
}

// What the filter returns is what gets inserted, not just a yes or no: 'a' (97) becomes 97 - 97 +
// 65 = 'A', and '1' comes back unchanged.
TEST_F(TextBoxEditTest, AFilterMayReplaceACharacter) {
  ShowActive();
  first.setKeyFilter([](int character) {
    return character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
  });
  QTest::keyClicks(&first, QStringLiteral("ab1"));
  EXPECT_EQ(first.text(), QStringLiteral("AB1"));
}

TEST_F(TextBoxEditTest, WindowKeysReachTheWindowThroughAFilteredBox) {
  ShowActive();
  // Refuses everything, the strictest filter a box can have; even so, the box must not swallow
  // these keys.
  first.setKeyFilter([](int) { return 0; });
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    SCOPED_TRACE(key);
    // Built by hand so that its accepted flag can be read after delivery. It carries the text a
    // keyboard would send with the key, which gives the filter a character to refuse.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                    key == Qt::Key_Escape ? QStringLiteral("\x1b") : QStringLiteral("\r"));
    QApplication::sendEvent(&first, &press);
    EXPECT_FALSE(press.isAccepted()) << "left for the dialog (close, default button)";
  }
}

}  // namespace
}  // namespace velmora::gui::testing

// The system's own dialogs as the program opens them, under Wine: the
// message box with the icon, buttons and title asked for, and the shell's
// folder browser in its 8-bit form with the prompt above the tree. The
// operator's answer is given by pressing the dialog's buttons.
#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, on whose definitions they build.
#include <commctrl.h>
#include <shlobj.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "input.h"
#include "win32/dialogs.h"
#include "window/texts.h"

namespace velmora::win32::testing {
namespace {

using window::MessageButtons;
using window::MessageIcon;
using window::MessageResult;

BOOL CALLBACK MatchDialog(HWND window, LPARAM data) {
  if (IsWindowVisible(window) && ClassOf(window) == "#32770") {
    *reinterpret_cast<HWND*>(data) = window;
    return FALSE;
  }
  return TRUE;
}

// The visible dialog (class #32770) of this thread, or nullptr.
HWND FindSystemDialog() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &MatchDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

bool HasChildWithText(HWND parent, const std::string& text) {
  for (HWND child : Children(parent)) {
    if (Text(child) == text) return true;
  }
  return false;
}

// A picture shown in the box (the system keeps a hidden one when there is none).
bool ShowsIcon(HWND box) {
  for (HWND child : Children(box)) {
    const bool picture = ClassOf(child) == "Static" &&
                         (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
    if (picture && IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0) {
      return true;
    }
  }
  return false;
}

// Runs `action` on the system dialog once it is up, looking again from the
// dialog's own message loop until it is (it may take a while to build).
void ArmDialogAction(std::function<void(HWND)> action, std::shared_ptr<bool> done, int triesLeft) {
  WhenModalShown([action, done, triesLeft] {
    HWND dialog = FindSystemDialog();
    if (dialog == nullptr && triesLeft > 0) {
      ArmDialogAction(action, done, triesLeft - 1);
      return;
    }
    *done = true;
    if (dialog != nullptr) action(dialog);
  });
}

std::shared_ptr<bool> WhenDialogUp(std::function<void(HWND)> action) {
  auto done = std::make_shared<bool>(false);
  ArmDialogAction(std::move(action), done, 500);
  return done;
}

TEST(SystemDialogsTest, MessageBoxesShowTheTextTitleIconAndButtonsAskedFor) {
  struct Case {
    const char* what;
    MessageIcon icon;
    MessageButtons buttons;
    int press;  // the button the operator presses
    MessageResult result;
  };
  const std::vector<Case> cases{
      {"question, Yes", MessageIcon::kQuestion, MessageButtons::kYesNo, IDYES, MessageResult::kYes},
      {"question, No", MessageIcon::kQuestion, MessageButtons::kYesNo, IDNO, MessageResult::kNo},
      {"information", MessageIcon::kInformation, MessageButtons::kOk, IDOK, MessageResult::kOk},
      {"failure", MessageIcon::kNone, MessageButtons::kOk, IDOK, MessageResult::kOk},
  };
  const std::string text =
      "Ha ocurrido el siguiente error \r\nNo se pudo leer C:\\Datos\\Qorconf.cfg.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SystemDialogs dialogs;
    const auto ran = WhenDialogUp([&c, &text](HWND box) {
      EXPECT_EQ(Text(box), window::texts::kMessageTitle);
      EXPECT_TRUE(HasChildWithText(box, text)) << "the text, line break and all";
      EXPECT_EQ(ShowsIcon(box), c.icon != MessageIcon::kNone);
      const bool yesNo = c.buttons == MessageButtons::kYesNo;
      EXPECT_EQ(GetDlgItem(box, IDYES) != nullptr, yesNo);
      EXPECT_EQ(GetDlgItem(box, IDNO) != nullptr, yesNo);
      EXPECT_EQ(GetDlgItem(box, IDOK) != nullptr, !yesNo);
      SendMessageW(GetDlgItem(box, c.press), BM_CLICK, 0, 0);
    });
    const MessageResult result =
        dialogs.ShowMessage(nullptr, text, c.icon, c.buttons, window::texts::kMessageTitle);
    ASSERT_TRUE(*ran);
    EXPECT_EQ(result, c.result);
  }
}

TEST(SystemDialogsTest, TheFolderBrowserShowsThePromptAndGivesTheChosenPath) {
  SystemDialogs dialogs;
  const auto ran = WhenDialogUp([](HWND browser) {
    EXPECT_TRUE(HasChildWithText(browser, window::texts::kBrowsePrompt));
    // The operator picks the tree's top item, the desktop, and confirms.
    HWND tree = nullptr;
    for (HWND child : Children(browser)) {
      if (ClassOf(child) == "SysTreeView32") tree = child;
    }
    ASSERT_NE(tree, nullptr);
    const auto top = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, top);
    SendMessageW(browser, WM_COMMAND, IDOK, 0);
  });
  const std::optional<std::string> chosen =
      dialogs.BrowseForFolder(nullptr, window::texts::kBrowsePrompt, 0);
  ASSERT_TRUE(*ran);
  char desktop[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop), S_OK);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, desktop);
}

TEST(SystemDialogsTest, CancellingTheFolderBrowserGivesNothing) {
  SystemDialogs dialogs;
  const auto ran =
      WhenDialogUp([](HWND browser) { SendMessageW(browser, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_EQ(dialogs.BrowseForFolder(nullptr, window::texts::kBrowsePrompt, 0), std::nullopt);
  EXPECT_TRUE(*ran);
}

}  // namespace
}  // namespace velmora::win32::testing

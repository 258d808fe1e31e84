// The cases of the Win32 front end alone: the scenarios both front ends
// share are in tests/e2e/main_window_scenarios.cpp. The real common
// controls of frmMain and frmUpdate, through the same driver.
#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, on whose definitions they build.
#include <commctrl.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "input.h"
#include "tests/e2e/main_window_scenario.h"
#include "win32_main_window_driver.h"

namespace velmora::win32::testing {
namespace {

class MainWindowTest : public e2e::MainWindowScenario {
 protected:
  Win32MainWindowDriver& win32() { return static_cast<Win32MainWindowDriver&>(*driver); }
  HWND Control(const char* name) { return win32().Control(name); }
};

TEST_F(MainWindowTest, TheBrowserOpensOverTheWindowForFileSystemFoldersOnly) {
  driver->Choose(dir.path());
  const auto& browses = win32().dialogs().browses();
  ASSERT_EQ(browses.size(), 1U);
  EXPECT_EQ(browses[0].flags, static_cast<unsigned>(BIF_RETURNONLYFSDIRS));
  EXPECT_EQ(browses[0].owner, win32().hwnd());
}

TEST_F(MainWindowTest, TabFollowsTheTabIndexesAcrossTheFrames) {
  // In the RAS frame the password box comes before the user box.
  const std::vector<const char*> forward{"txtClave",          "txtClaveRAS", "txtUsuarioRAS",
                                         "txtUsuarioMailqor", "ListView",    "Toolbar",
                                         "cmdExaminar",       "ToolbarList", "txtUsuario"};
  for (const char* next : forward) {
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), Control(next)) << next;
  }
  SetFocus(Control("txtUsuarioMailqor"));
  PressKey(VK_TAB, /*shift=*/true);
  EXPECT_EQ(GetFocus(), Control("txtUsuarioRAS"));
}

TEST_F(MainWindowTest, PasteThroughTheMenuReachesThePortUnfiltered) {
  LoadFixture();
  driver->PutOnClipboard("2x1");
  driver->ClickRow(1);
  const auto ran = driver->WhenDialogShown([this] {
    HWND port = Control("txtPort");
    SetFocus(port);
    // Ctrl+V arrives as a typed character (22) and is filtered like one.
    Type(port, "\x16");
    EXPECT_EQ(Text(port), "21");
    // The context menu's Paste sends WM_PASTE, which no filter sees.
    SendMessageW(port, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(port), "2x1");
    driver->ClickToolbarButton("Toolbar", 1);  // Grabar
  });
  driver->DoubleClickRow(1);
  ASSERT_TRUE(*ran);
  EXPECT_EQ(driver->Rows().at(0).at(4), "2x1");
}

TEST_F(MainWindowTest, TheCloseBoxEndsTheProgramWithoutWritingAnything) {
  LoadFixture();
  TypeInto("txtUsuario", "otro");
  driver->ClickRow(3);
  driver->ClickToolbarButton("ToolbarList", 2);  // Subir
  const auto before = dir.Snapshot();

  SendMessageW(win32().hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);

  EXPECT_EQ(driver->EndRequests(), 1);
  EXPECT_TRUE(driver->Messages().empty()) << "nothing is asked";
  EXPECT_EQ(dir.Snapshot(), before);
}

}  // namespace
}  // namespace velmora::win32::testing

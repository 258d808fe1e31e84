// The Windows program end to end through its real common controls: the
// messages that clicks and typing produce, sent to frmMain and frmUpdate, a
// real working directory enciphered by the cipher library, and the files on
// disk afterwards. Only the folder browser and the message boxes are scripted.
#include "win32/main_window.h"

#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, on whose definitions they build.
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "input.h"
#include "plaintext.h"
#include "scripted_dialogs.h"
#include "store/file_key.h"
#include "store/work_store.h"
#include "tests/support/file_contents.h"
#include "win32/form.h"
#include "window/texts.h"
#include "work_dir.h"

namespace velmora::win32::testing {
namespace {

namespace fixtures = window::testing;
namespace texts = window::texts;
using window::MessageButtons;
using window::MessageIcon;
using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

const fixtures::ParametersFields kParameters{"jperez", "clave1", "rasjp", "raspw"};
const std::vector<fixtures::ConnectionFields> kConnections{
    {1, "FTP", "Central", "srv1", "10.0.0.1", 21},
    {2, "POP3", "Correo", "srv2", "10.0.0.2", 110},
    {3, "SMTP", "Salida", "srv3", "10.0.0.3", 25},
};
const Row kRowA{"FTP  ", "Central", "srv1", "10.0.0.1", "21"};
const Row kRowB{"POP3 ", "Correo", "srv2", "10.0.0.2", "110"};
const Row kRowC{"SMTP ", "Salida", "srv3", "10.0.0.3", "25"};

// Grabar, Cancelar, then Editar, Subir, Bajar.
using ButtonStateList = std::vector<bool>;

// The box of a dialog that is up, by its name.
HWND DialogControl(HWND dialog, const char* name) {
  Form* form = Form::FromWindow(dialog);
  return form != nullptr ? form->Control(name) : nullptr;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.WriteParameters(fixtures::ParametersPlain(kParameters));
    dir.WriteConnections(fixtures::ConnectionsPlain(kConnections));
    dir.WriteConfigIni("JPEREZ");
    Open(store::FileKey::FromText(fixtures::kKey));
  }

  void Open(store::FileKey key) {
    window.reset();
    window = std::make_unique<MainWindow>(std::move(key), dialogs, [this] { ++ended; });
    window->Show();
  }

  HWND Control(const char* name) const { return window->form().Control(name); }

  // The operator picks `folder` in the browser opened by cmdExaminar.
  void Choose(const std::string& folder) {
    dialogs.QueueFolder(folder);
    SendMessageW(Control("cmdExaminar"), BM_CLICK, 0, 0);
  }

  void LoadFixture() {
    Choose(dir.path());
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text;
  }

  // Gives the box the focus with a click and types over what it selected.
  void TypeInto(HWND box, const std::string& text) {
    Click(box);
    Type(box, text);
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> values;
    for (const char* name :
         {"txtUsuario", "txtClave", "txtUsuarioRAS", "txtClaveRAS", "txtUsuarioMailqor"}) {
      values.push_back(Text(Control(name)));
    }
    return values;
  }

  Rows ListRows() const {
    Rows rows;
    HWND list = Control("ListView");
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int position = 1; position <= count; ++position) rows.push_back(RowTexts(list, position));
    return rows;
  }

  ButtonStateList Buttons() const {
    ButtonStateList states = ButtonStates(Control("Toolbar"));
    for (const bool state : ButtonStates(Control("ToolbarList"))) states.push_back(state);
    return states;
  }

  fixtures::WorkDir dir;
  ScriptedDialogs dialogs;
  int ended = 0;
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, OpensWithNothingReadAndOnlyCancelarAndTheBrowserAvailable) {
  EXPECT_EQ(Text(Control("lblPath")), texts::kPathCaption);
  EXPECT_EQ(Text(Control("lblMsg")), "");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>(5, ""));
  EXPECT_TRUE(ListRows().empty());
  EXPECT_EQ(Buttons(), (ButtonStateList{false, true, false, false, false}));
  EXPECT_TRUE(IsWindowEnabled(Control("cmdExaminar")));
  EXPECT_EQ(GetFocus(), Control("txtUsuario"));
  EXPECT_TRUE(IsWindowVisible(window->hwnd()));
}

TEST_F(MainWindowTest, ChoosingADirectoryShowsItsValuesWarningAndRows) {
  dir.WriteConfigIni("jperez2");
  Choose(dir.path());

  ASSERT_EQ(dialogs.browses().size(), 1U);
  EXPECT_EQ(dialogs.browses()[0].prompt, texts::kBrowsePrompt);
  EXPECT_EQ(dialogs.browses()[0].flags, static_cast<unsigned>(BIF_RETURNONLYFSDIRS));
  EXPECT_EQ(dialogs.browses()[0].owner, window->hwnd());
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_EQ(Text(Control("lblPath")), dir.path());
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"jperez", "clave1", "rasjp", "raspw", "jperez2"}));
  for (const char* password : {"txtClave", "txtClaveRAS"}) {
    EXPECT_EQ(SendMessageW(Control(password), EM_GETPASSWORDCHAR, 0, 0), L'*') << password;
  }
  EXPECT_EQ(Text(Control("lblMsg")), texts::kUsersDifferWarning);
  EXPECT_EQ(ListRows(), (Rows{kRowA, kRowB, kRowC}));
  EXPECT_EQ(Buttons(), (ButtonStateList{true, true, false, false, false}));
}

TEST_F(MainWindowTest, CancellingTheBrowserChangesNothing) {
  LoadFixture();
  dialogs.QueueFolder(std::nullopt);
  SendMessageW(Control("cmdExaminar"), BM_CLICK, 0, 0);
  EXPECT_EQ(Text(Control("lblPath")), dir.path());
  EXPECT_EQ(ListRows(), (Rows{kRowA, kRowB, kRowC}));
  EXPECT_EQ(Buttons(), (ButtonStateList{true, true, false, false, false}));
}

TEST_F(MainWindowTest, TypingReplacesTheWholeTextOfTheBoxJustEntered) {
  LoadFixture();
  TypeInto(Control("txtUsuario"), "ana");
  EXPECT_EQ(Text(Control("txtUsuario")), "ana");

  PressKey(VK_TAB);
  ASSERT_EQ(GetFocus(), Control("txtClave"));
  EXPECT_EQ(Selection(Control("txtClave")), std::make_pair(0, 6));
  Type(Control("txtClave"), "xyz");
  EXPECT_EQ(Text(Control("txtClave")), "xyz");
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

TEST_F(MainWindowTest, ClickedRowsEnableTheButtonsTheirPlaceAllowsAndMoveWithTheirValues) {
  LoadFixture();
  HWND list = Control("ListView");
  HWND toolbarList = Control("ToolbarList");
  ClickRow(list, 2);
  EXPECT_EQ(SelectedRow(list), 2);
  EXPECT_EQ(Buttons(), (ButtonStateList{true, true, true, true, true}));

  ClickToolbarButton(toolbarList, 2);  // Subir
  EXPECT_EQ(ListRows(), (Rows{kRowB, kRowA, kRowC}));
  EXPECT_EQ(SelectedRow(list), 1);
  EXPECT_EQ(Buttons(), (ButtonStateList{true, true, true, false, true}));

  ClickToolbarButton(toolbarList, 2);  // Subir, now disabled: nothing
  EXPECT_EQ(ListRows(), (Rows{kRowB, kRowA, kRowC}));

  ClickToolbarButton(toolbarList, 3);  // Bajar
  EXPECT_EQ(ListRows(), (Rows{kRowA, kRowB, kRowC}));
  EXPECT_EQ(SelectedRow(list), 2);
  EXPECT_EQ(Buttons(), (ButtonStateList{true, true, true, true, true}));

  SetFocus(list);
  PressKey(VK_DOWN);  // the keyboard selects like a click
  EXPECT_EQ(SelectedRow(list), 3);
  EXPECT_EQ(Buttons(), (ButtonStateList{true, true, true, true, false}));
}

TEST_F(MainWindowTest, EditarOpensTheDialogOverTheWindowAndGrabarWritesTheRow) {
  LoadFixture();
  HWND main = window->hwnd();
  ClickRow(Control("ListView"), 2);
  const auto ran = WhenModalShown([main] {
    HWND dialog = FindWindowCaptioned(texts::kUpdateCaption);
    ASSERT_NE(dialog, nullptr);
    // Closes the dialog whatever fails below, so the test cannot hang.
    const std::unique_ptr<HWND__, void (*)(HWND)> closer(
        dialog, [](HWND d) { PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), main);
    EXPECT_FALSE(IsWindowEnabled(main)) << "the dialog is modal";
    RECT d{};
    RECT m{};
    GetWindowRect(dialog, &d);
    GetWindowRect(main, &m);
    EXPECT_LE(std::abs((d.left + d.right) - (m.left + m.right)), 2);
    EXPECT_LE(std::abs((d.top + d.bottom) - (m.top + m.bottom)), 2);

    HWND server = DialogControl(dialog, "txtServer");
    HWND address = DialogControl(dialog, "txtAddress");
    HWND port = DialogControl(dialog, "txtPort");
    ASSERT_TRUE(server && address && port);
    EXPECT_EQ(Text(server), "srv2");
    EXPECT_EQ(Text(address), "10.0.0.2");
    EXPECT_EQ(Text(port), "110");
    EXPECT_EQ(GetFocus(), server);
    EXPECT_EQ(Selection(server), std::make_pair(0, 4));

    Type(server, "  nuevo ");
    Click(address);
    Type(address, "10.1.1.1 ");
    Click(port);
    Type(port, "8a-0 8");
    EXPECT_EQ(Text(port), "808") << "only digits are typed into the port";
    Type(port, "\b");
    EXPECT_EQ(Text(port), "80");
    ClickToolbarButton(DialogControl(dialog, "Toolbar"), 1);  // Grabar
  });
  ClickToolbarButton(Control("ToolbarList"), 1);  // Editar
  ASSERT_TRUE(*ran);
  EXPECT_EQ(RowTexts(Control("ListView"), 2), (Row{"POP3 ", "Correo", "nuevo", "10.1.1.1", "80"}));
  EXPECT_EQ(FindWindowCaptioned(texts::kUpdateCaption), nullptr) << "the dialog is gone";
  EXPECT_TRUE(IsWindowEnabled(main));
}

// Puts `text` on the clipboard, as Copy in another program would.
bool CopyToClipboard(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool done = false;
  if (memory != nullptr) {
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!done) GlobalFree(memory);
  }
  CloseClipboard();
  return done;
}

TEST_F(MainWindowTest, PasteThroughTheMenuReachesThePortUnfiltered) {
  LoadFixture();
  ASSERT_TRUE(CopyToClipboard(L"2x1"));
  ClickRow(Control("ListView"), 1);
  const auto ran = WhenModalShown([] {
    HWND dialog = FindWindowCaptioned(texts::kUpdateCaption);
    ASSERT_NE(dialog, nullptr);
    HWND port = DialogControl(dialog, "txtPort");
    SetFocus(port);
    // Ctrl+V arrives as a typed character (22) and is filtered like one.
    Type(port, "\x16");
    EXPECT_EQ(Text(port), "21");
    // The context menu's Paste sends WM_PASTE, which no filter sees.
    SendMessageW(port, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(port), "2x1");
    ClickToolbarButton(DialogControl(dialog, "Toolbar"), 1);  // Grabar
  });
  DoubleClickRow(Control("ListView"), 1);
  ASSERT_TRUE(*ran);
  EXPECT_EQ(RowTexts(Control("ListView"), 1).at(4), "2x1");
}

TEST_F(MainWindowTest, EveryOtherWayOutOfTheDialogLeavesTheRowAsItWas) {
  struct Case {
    const char* way;
    std::function<void(HWND dialog)> close;
  };
  const std::vector<Case> cases{
      {"Cancelar", [](HWND d) { ClickToolbarButton(DialogControl(d, "Toolbar"), 2); }},
      {"Escape", [](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1); }},
      {"the close box", [](HWND d) { PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  LoadFixture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    const auto ran = WhenModalShown([&c] {
      HWND dialog = FindWindowCaptioned(texts::kUpdateCaption);
      ASSERT_NE(dialog, nullptr);
      for (const char* name : {"txtServer", "txtAddress", "txtPort"}) {
        Type(DialogControl(dialog, name), "9");
        PressKey(VK_TAB);
      }
      c.close(dialog);
    });
    DoubleClickRow(Control("ListView"), 1);
    ASSERT_TRUE(*ran) << "a double click opens the dialog";
    EXPECT_EQ(RowTexts(Control("ListView"), 1), kRowA);
    EXPECT_EQ(FindWindowCaptioned(texts::kUpdateCaption), nullptr);
  }
}

TEST_F(MainWindowTest, AccessLettersWorkWithAlt) {
  LoadFixture();
  ClickRow(Control("ListView"), 1);
  const auto ran = WhenModalShown([] {
    HWND dialog = FindWindowCaptioned(texts::kUpdateCaption);
    ASSERT_NE(dialog, nullptr);
    Type(DialogControl(dialog, "txtServer"), "alt");
    PressAlt('G');  // Grabar
  });
  SetFocus(Control("txtUsuario"));
  PressAlt('E');  // Editar
  ASSERT_TRUE(*ran);
  EXPECT_EQ(RowTexts(Control("ListView"), 1).at(2), "alt");

  PressAlt('B');  // Bajar, once the owner takes input again
  EXPECT_EQ(SelectedRow(Control("ListView")), 2);
  EXPECT_EQ(RowTexts(Control("ListView"), 1), kRowB);
}

TEST_F(MainWindowTest, GrabarWritesTheThreeFilesFromWhatTheWindowShows) {
  LoadFixture();
  TypeInto(Control("txtUsuario"), "ana");
  TypeInto(Control("txtClave"), "nueva");
  TypeInto(Control("txtUsuarioRAS"), "rasana");
  TypeInto(Control("txtClaveRAS"), "rasnueva");
  TypeInto(Control("txtUsuarioMailqor"), " ANA ");
  ClickRow(Control("ListView"), 2);
  ClickToolbarButton(Control("ToolbarList"), 2);  // Subir

  ClickToolbarButton(Control("Toolbar"), 1);  // Grabar

  ASSERT_EQ(dialogs.messages().size(), 1U) << "no question: the users match but for case";
  const ScriptedDialogs::Message& closing = dialogs.messages().front();
  EXPECT_EQ(closing.text, texts::kSaveSucceeded);
  EXPECT_EQ(closing.icon, MessageIcon::Information);
  EXPECT_EQ(closing.buttons, MessageButtons::Ok);
  EXPECT_EQ(closing.title, texts::kMessageTitle);
  EXPECT_EQ(closing.owner, window->hwnd());

  // The carried bytes stay with the record, and with each slot of the list.
  EXPECT_EQ(dir.Parameters(), fixtures::ParametersPlain({"ana", "nueva", "rasana", "rasnueva"}));
  EXPECT_EQ(dir.Connections(), fixtures::ConnectionsPlain({
                                   {1, "POP3", "Correo", "srv2", "10.0.0.2", 110},
                                   {2, "FTP", "Central", "srv1", "10.0.0.1", 21},
                                   {3, "SMTP", "Salida", "srv3", "10.0.0.3", 25},
                               }));
  EXPECT_EQ(velmora::testing::ReadText(dir.File("config.ini")), "[Config]\r\nusuario=ANA\r\n");
  std::vector<std::string> names;
  for (const auto& entry : dir.Snapshot()) names.push_back(entry.first);
  EXPECT_EQ(names, (std::vector<std::string>{"Qorconex.cfg", "Qorconf.cfg", "config.ini"}))
      << "no temporary file is left";
}

TEST_F(MainWindowTest, TheQuestionStopsTheSaveOnNo) {
  LoadFixture();
  TypeInto(Control("txtUsuarioMailqor"), "otro");
  const auto before = dir.Snapshot();
  dialogs.QueueAnswer(window::MessageResult::No);

  ClickToolbarButton(Control("Toolbar"), 1);  // Grabar

  ASSERT_EQ(dialogs.messages().size(), 1U);
  EXPECT_EQ(dialogs.messages()[0].text, texts::kUsersDifferQuestion);
  EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Question);
  EXPECT_EQ(dialogs.messages()[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(dir.Snapshot(), before);
}

TEST_F(MainWindowTest, AFailedCheckMovesTheFocusToTheBoxAtFaultWithItsTextSelected) {
  struct Case {
    const char* box;
    const char* typed;
    const char* message;
    bool focusLeft;  // false: the box keeps the focus (a toolbar click takes none)
  };
  const std::vector<Case> cases{
      {"txtClave", "   ", texts::kNeedPassword, true},
      {"txtClave", "   ", texts::kNeedPassword, false},
      {"txtUsuarioMailqor", "", texts::kNeedMailUser, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + (c.focusLeft ? ", focus elsewhere" : ", focus kept"));
    LoadFixture();
    HWND box = Control(c.box);
    SetFocus(box);
    Type(box, "\b");  // its text was selected on focus
    Type(box, c.typed);
    if (c.focusLeft) SetFocus(Control("txtUsuario"));

    ClickToolbarButton(Control("Toolbar"), 1);  // Grabar

    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages().front().text, c.message);
    EXPECT_EQ(GetFocus(), box);
    const int length = static_cast<int>(std::string(c.typed).size());
    EXPECT_EQ(Selection(box), std::make_pair(0, length));
    dialogs.ClearLog();
  }
}

TEST_F(MainWindowTest, CancelarAndTheCloseBoxEndTheProgramWithoutWritingAnything) {
  LoadFixture();
  TypeInto(Control("txtUsuario"), "otro");
  ClickRow(Control("ListView"), 3);
  ClickToolbarButton(Control("ToolbarList"), 2);  // Subir
  const auto before = dir.Snapshot();

  ClickToolbarButton(Control("Toolbar"), 2);  // Cancelar
  EXPECT_EQ(ended, 1);
  SendMessageW(window->hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(ended, 2);

  EXPECT_TRUE(dialogs.messages().empty()) << "nothing is asked";
  EXPECT_EQ(dir.Snapshot(), before);
}

TEST_F(MainWindowTest, AKeyThatCannotBeReadStillOpensTheWindowAndEveryLoadSaysWhy) {
  const std::string settings = dir.File("sin-ajustes.ini");
  Open(store::FileKey::FromSettingsFile(settings));
  const auto before = dir.Snapshot();

  Choose(dir.path());

  ASSERT_EQ(dialogs.messages().size(), 1U);
  const ScriptedDialogs::Message& failure = dialogs.messages().front();
  EXPECT_EQ(failure.icon, MessageIcon::None);
  EXPECT_EQ(failure.buttons, MessageButtons::Ok);
  EXPECT_EQ(failure.title, texts::kAppTitle);
  EXPECT_EQ(failure.text.rfind(std::string(store::kGetParametersPrefix) + "\r\n", 0), 0U);
  EXPECT_NE(failure.text.find("sin-ajustes.ini"), std::string::npos) << failure.text;
  EXPECT_EQ(Buttons(), (ButtonStateList{false, true, false, false, false}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>(5, ""));
  EXPECT_EQ(dir.Snapshot(), before);
}

}  // namespace
}  // namespace velmora::win32::testing

// The program end to end, written once and built into the suite of each
// front end: clicks and typing on frmMain and frmUpdate through the front
// end's real widgets or controls, a real working directory enciphered by the
// cipher library, and the files on disk afterwards. Only the folder chooser
// and the message boxes are scripted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "store/work_store.h"
#include "tests/e2e/main_window_scenario.h"
#include "tests/support/file_contents.h"
#include "window/texts.h"

namespace velmora::e2e {
namespace {

namespace fixtures = window::testing;
namespace texts = window::texts;
using window::MessageButtons;
using window::MessageIcon;
using Rows = std::vector<Row>;
// Grabar, Cancelar, then Editar, Subir, Bajar.
using ButtonStates = std::vector<bool>;
using Texts = std::vector<std::string>;

// SetUp has written the files and opened frmMain, but no folder has been chosen yet, so the boxes
// and the list must be empty although the data is already on disk.
TEST_F(MainWindowScenario, OpensWithNothingReadAndOnlyCancelarAndTheBrowserAvailable) {
  EXPECT_TRUE(driver->WindowShown());
  EXPECT_EQ(driver->Text("lblPath"), "Ruta de trabjo del QOR");
  EXPECT_EQ(driver->Text("lblMsg"), "");
  EXPECT_EQ(BoxTexts(), Texts(5, ""));
  EXPECT_TRUE(driver->Rows().empty());
  // Cancelar is the one toolbar button enabled here: there is nothing to save, and no row to edit
  // or move.
  EXPECT_EQ(driver->ButtonStates(), (ButtonStates{false, true, false, false, false}));
  EXPECT_TRUE(driver->Enabled("cmdExaminar"));
  EXPECT_EQ(driver->Focused(), "txtUsuario");
}

TEST_F(MainWindowScenario, ChoosingADirectoryShowsItsValuesWarningAndRows) {
  // SetUp wrote JPEREZ, which differs from the parameters' jperez in case alone and raises no
  // warning. A really different user, jperez2, is needed for lblMsg to show one, so this must come
  // before Choose reads the folder.
  dir.WriteConfigIni("jperez2");
  driver->Choose(dir.path());

  EXPECT_EQ(driver->FolderPrompts(), Texts{texts::kBrowsePrompt});
  EXPECT_TRUE(driver->Messages().empty());
  EXPECT_EQ(driver->Text("lblPath"), dir.path());
  EXPECT_EQ(BoxTexts(), (Texts{"jperez", "clave1", "rasjp", "raspw", "jperez2"}));
  // The mask has one asterisk per character, six for clave1 and five for raspw, while Text above
  // still returns the real password.
  EXPECT_EQ(driver->Shown("txtClave"), "******");
  EXPECT_EQ(driver->Shown("txtClaveRAS"), "*****");
  EXPECT_EQ(driver->Text("lblMsg"), texts::kUsersDifferWarning);
  EXPECT_EQ(driver->Rows(), (Rows{kRowA, kRowB, kRowC}));
  // Loading enables Grabar, but Editar, Subir and Bajar stay off because no row is selected yet.
  EXPECT_EQ(driver->ButtonStates(), (ButtonStates{true, true, false, false, false}));
}

// The folder is loaded first so that there is a path, rows and button states which a cancelled
// chooser could wrongly clear.
TEST_F(MainWindowScenario, CancellingTheBrowserChangesNothing) {
  LoadFixture();
  driver->Choose(std::nullopt);
  EXPECT_EQ(driver->Text("lblPath"), dir.path());
  EXPECT_EQ(driver->Rows(), (Rows{kRowA, kRowB, kRowC}));
  EXPECT_EQ(driver->ButtonStates(), (ButtonStates{true, true, false, false, false}));
}

TEST_F(MainWindowScenario, TypingReplacesTheWholeTextOfTheBoxJustEntered) {
  LoadFixture();
  TypeInto("txtUsuario", "ana");
  EXPECT_EQ(driver->Text("txtUsuario"), "ana");

  // TypeInto enters a box by a click; this half enters the next one by Tab, which has to select
  // the whole text as well, so that xyz replaces clave1 instead of being added to it.
  driver->Press(Key::kTab);
  ASSERT_EQ(driver->Focused(), "txtClave");
  EXPECT_EQ(driver->SelectedText("txtClave"), "clave1");
  driver->Type("txtClave", "xyz");
  EXPECT_EQ(driver->Text("txtClave"), "xyz");
  EXPECT_EQ(driver->Shown("txtClave"), "***");
}

// No folder is loaded: the tab order has to hold with empty boxes too. From txtClave it runs to
// txtClaveRAS, then back to txtUsuarioRAS, and on to txtUsuarioMailqor.
TEST_F(MainWindowScenario, TabInTheRasFrameGoesFromThePasswordToTheUser) {
  driver->Focus("txtClave");
  for (const char* next : {"txtClaveRAS", "txtUsuarioRAS", "txtUsuarioMailqor"}) {
    driver->Press(Key::kTab);
    EXPECT_EQ(driver->Focused(), next);
  }
  // The loop ended in txtUsuarioMailqor, so one step back must land on the RAS user, the last box
  // of that frame in tab order, and not on its password.
  driver->Press(Key::kShiftTab);
  EXPECT_EQ(driver->Focused(), "txtUsuarioRAS");
}

TEST_F(MainWindowScenario, ClickedRowsEnableTheButtonsTheirPlaceAllowsAndMoveWithTheirValues) {
  LoadFixture();
  // Row 2 of 3 has a neighbour on both sides, so both Subir and Bajar are enabled. The steps below
  // take the selection to the first and then to the last row, where one of them goes off.
  driver->ClickRow(2);
  EXPECT_EQ(driver->SelectedRow(), 2);
  EXPECT_EQ(driver->ButtonStates(), (ButtonStates{true, true, true, true, true}));

  driver->ClickToolbarButton("ToolbarList", 2);  // Subir
  EXPECT_EQ(driver->Rows(), (Rows{kRowB, kRowA, kRowC}));
  // The selection follows the moved record from place 2 to place 1, where Subir has nowhere left
  // to go and only Bajar remains.
  EXPECT_EQ(driver->SelectedRow(), 1);
  EXPECT_EQ(driver->ButtonStates(), (ButtonStates{true, true, true, false, true}));

  driver->ClickToolbarButton("ToolbarList", 2);  // Subir, now disabled: nothing
  EXPECT_EQ(driver->Rows(), (Rows{kRowB, kRowA, kRowC}));

  driver->ClickToolbarButton("ToolbarList", 3);  // Bajar
  EXPECT_EQ(driver->Rows(), (Rows{kRowA, kRowB, kRowC}));
  EXPECT_EQ(driver->SelectedRow(), 2);
  EXPECT_EQ(driver->ButtonStates(), (ButtonStates{true, true, true, true, true}));

  driver->Focus("ListView");
  driver->Press(Key::kDown);  // the keyboard selects like a click
  EXPECT_EQ(driver->SelectedRow(), 3);
  EXPECT_EQ(driver->ButtonStates(), (ButtonStates{true, true, true, true, false}));
}

TEST_F(MainWindowScenario, EditarOpensTheDialogOverTheWindowAndGrabarWritesTheRow) {
  LoadFixture();
  driver->ClickRow(2);
  // The steps are armed before Editar is clicked because they run while the dialog is up and must
  // close it themselves. Their checks therefore execute during the click further down, not here.
  const auto ran = driver->WhenDialogShown([this] {
    EXPECT_EQ(driver->DialogCaption(), texts::kUpdateCaption);
    EXPECT_TRUE(driver->DialogModal());
    const auto [across, down] = driver->DialogOffCentreTwice();
    // The offset is doubled, so a limit of 2 allows the dialog to be one pixel off centre in each
    // direction.
    EXPECT_LE(std::abs(across), 2);
    EXPECT_LE(std::abs(down), 2);

    EXPECT_EQ(driver->Text("txtServer"), "srv2");
    EXPECT_EQ(driver->Text("txtAddress"), "10.0.0.2");
    EXPECT_EQ(driver->Text("txtPort"), "110");
    EXPECT_EQ(driver->Focused(), "txtServer");
    EXPECT_EQ(driver->SelectedText("txtServer"), "srv2");

    // No click is needed: the dialog opens with the focus in txtServer and its text selected, so
    // typing replaces srv2. The spaces around nuevo are there to be trimmed when the row is
    // written.
    driver->Type("txtServer", "  nuevo ");
    TypeInto("txtAddress", "10.1.1.1 ");
    TypeInto("txtPort", "8a-0 8");
    EXPECT_EQ(driver->Text("txtPort"), "808") << "only digits are typed into the port";
    driver->Press(Key::kBackspace);
    EXPECT_EQ(driver->Text("txtPort"), "80");
    // The clipboard text holds a digit on purpose: a paste that merely filtered out other
    // characters would still let the 1 through and change the port.
    driver->PutOnClipboard("x-1");
    driver->Press(Key::kCtrlV);
    EXPECT_EQ(driver->Text("txtPort"), "80") << "Ctrl+V types character 22, discarded";
    driver->ClickToolbarButton("Toolbar", 1);  // Grabar
  });
  driver->ClickToolbarButton("ToolbarList", 1);  // Editar
  // If the dialog had never opened, none of the checks inside the steps would have run, and the
  // test could pass on them without having tested anything.
  ASSERT_TRUE(*ran);
  // Index 1 is the list's row 2. Type and name keep their values, and the server and address
  // arrive without the spaces typed around them.
  EXPECT_EQ(driver->Rows().at(1), (Row{"POP3 ", "Correo", "nuevo", "10.1.1.1", "80"}));
  EXPECT_FALSE(driver->DialogOpen()) << "the dialog is gone";
  EXPECT_TRUE(driver->WindowTakesInput());
}

TEST_F(MainWindowScenario, EveryOtherWayOutOfTheDialogLeavesTheRowAsItWas) {
  struct Case {
    const char* way;
    std::function<void(MainWindowDriver&)> close;
  };
  const std::vector<Case> cases{
      {"Cancelar", [](MainWindowDriver& d) { d.ClickToolbarButton("Toolbar", 2); }},
      {"Escape", [](MainWindowDriver& d) { d.Press(Key::kEscape); }},
      {"the close box", [](MainWindowDriver& d) { d.CloseDialogWithTheCloseBox(); }},
  };
  LoadFixture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // Capturing `c` by reference works because the steps run during the double click below, within
    // the same turn of the loop.
    const auto ran = driver->WhenDialogShown([this, &c] {
      // All three boxes are changed before leaving, so a value wrongly written back would show in
      // row 1 whichever box it came from.
      for (const char* name : {"txtServer", "txtAddress", "txtPort"}) {
        driver->Type(name, "9");
        driver->Press(Key::kTab);
      }
      c.close(*driver);
    });
    driver->DoubleClickRow(1);
    ASSERT_TRUE(*ran) << "a double click opens the dialog";
    EXPECT_EQ(driver->Rows().at(0), kRowA);
    EXPECT_FALSE(driver->DialogOpen());
  }
}

TEST_F(MainWindowScenario, AccessLettersWorkWithAlt) {
  LoadFixture();
  driver->ClickRow(1);
  const auto ran = driver->WhenDialogShown([this] {
    driver->Type("txtServer", "alt");
    driver->PressAlt('G');  // Grabar
  });
  // The focus leaves the list for a text box, to show that Alt+E reaches Editar from elsewhere in
  // the window and still acts on the selected row 1.
  driver->Focus("txtUsuario");
  driver->PressAlt('E');  // Editar
  ASSERT_TRUE(*ran);
  EXPECT_EQ(driver->Rows().at(0).at(2), "alt");
  EXPECT_FALSE(driver->DialogOpen());

  // Row 1, now with server alt, moves down to place 2 and stays selected, which brings the POP3
  // row to the top.
  driver->PressAlt('B');  // Bajar, once the owner takes input again
  EXPECT_EQ(driver->SelectedRow(), 2);
  EXPECT_EQ(driver->Rows().at(0), kRowB);
}

TEST_F(MainWindowScenario, GrabarWritesTheThreeFilesFromWhatTheWindowShows) {
  LoadFixture();
  TypeInto("txtUsuario", "ana");
  TypeInto("txtClave", "nueva");
  TypeInto("txtUsuarioRAS", "rasana");
  TypeInto("txtClaveRAS", "rasnueva");
  // The spaces and capitals must not count as a different user from ana. The name is trimmed but
  // keeps its capitals, so config.ini gets usuario=ANA.
  TypeInto("txtUsuarioMailqor", " ANA ");
  driver->ClickRow(2);
  driver->ClickToolbarButton("ToolbarList", 2);  // Subir

  driver->ClickToolbarButton("Toolbar", 1);  // Grabar

  const auto messages = driver->Messages();
  ASSERT_EQ(messages.size(), 1U) << "no question: the users match but for case";
  const ShownMessage& closing = messages.front();
  EXPECT_EQ(closing.text, texts::kSaveSucceeded);
  EXPECT_EQ(closing.icon, MessageIcon::kInformation);
  EXPECT_EQ(closing.buttons, MessageButtons::kOk);
  EXPECT_EQ(closing.title, texts::kMessageTitle);
  EXPECT_TRUE(closing.overMainWindow);

  // The carried bytes stay with the record, and with each slot of the list.
  EXPECT_EQ(dir.Parameters(), fixtures::ParametersPlain({"ana", "nueva", "rasana", "rasnueva"}));
  // The numbers follow the places in the list, not the records: POP3 was 2 and is written as 1
  // after Subir, and FTP goes from 1 to 2.
  EXPECT_EQ(dir.Connections(), fixtures::ConnectionsPlain({
                                   {1, "POP3", "Correo", "srv2", "10.0.0.2", 110},
                                   {2, "FTP", "Central", "srv1", "10.0.0.1", 21},
                                   {3, "SMTP", "Salida", "srv3", "10.0.0.3", 25},
                               }));
  EXPECT_EQ(velmora::testing::ReadText(dir.File("config.ini")), "[Config]\r\nusuario=ANA\r\n");
  std::vector<std::string> names;
  for (const auto& entry : dir.Snapshot()) names.push_back(entry.first);
  EXPECT_EQ(names, (Texts{"Qorconex.cfg", "Qorconf.cfg", "config.ini"}))
      << "no temporary file is left";
}

TEST_F(MainWindowScenario, TheQuestionStopsTheSaveOnNo) {
  LoadFixture();
  TypeInto("txtUsuarioMailqor", "otro");
  // Taken after the typing and before Grabar, so the comparison at the end shows that the question
  // came before any file was touched.
  const auto before = dir.Snapshot();
  driver->QueueAnswer(window::MessageResult::kNo);

  driver->ClickToolbarButton("Toolbar", 1);  // Grabar

  const auto messages = driver->Messages();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].text, texts::kUsersDifferQuestion);
  EXPECT_EQ(messages[0].icon, MessageIcon::kQuestion);
  EXPECT_EQ(messages[0].buttons, MessageButtons::kYesNo);
  EXPECT_EQ(dir.Snapshot(), before);
}

// A password of three spaces counts as missing, just like an empty mail user. With the focus moved
// away the program has to bring it back; with the focus kept it still has to select the text,
// which typing had left unselected.
TEST_F(MainWindowScenario, AFailedCheckMovesTheFocusToTheBoxAtFaultWithItsTextSelected) {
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
    // Reloading puts back the values from disk, so each case starts without the previous one's
    // blank box. The files are still as SetUp wrote them because the failed check stopped the
    // save.
    LoadFixture();
    driver->Focus(c.box);
    driver->Press(Key::kBackspace);  // its text was selected on focus
    driver->Type(c.box, c.typed);
    if (c.focusLeft) driver->Focus("txtUsuario");

    driver->ClickToolbarButton("Toolbar", 1);  // Grabar

    const auto messages = driver->Messages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages.front().text, c.message);
    EXPECT_EQ(driver->Focused(), c.box);
    EXPECT_EQ(driver->Text(c.box), c.typed);
    EXPECT_EQ(driver->SelectedText(c.box), c.typed);
    // LoadFixture asserts that no message has been shown, so without a fresh log the next case
    // would fail on this one's message.
    driver->ClearMessages();
  }
}

TEST_F(MainWindowScenario, CancelarEndsTheProgramWithoutWritingAnything) {
  LoadFixture();
  // An edited box and a moved row are both pending, so there is something that Cancelar could
  // wrongly save or ask about.
  TypeInto("txtUsuario", "otro");
  driver->ClickRow(3);
  driver->ClickToolbarButton("ToolbarList", 2);  // Subir
  const auto before = dir.Snapshot();

  driver->ClickToolbarButton("Toolbar", 2);  // Cancelar

  EXPECT_EQ(driver->EndRequests(), 1);
  EXPECT_TRUE(driver->Messages().empty()) << "nothing is asked";
  EXPECT_EQ(dir.Snapshot(), before);
}

TEST_F(MainWindowScenario, AKeyThatCannotBeReadStillOpensTheWindowAndEveryLoadSaysWhy) {
  const std::string settings = dir.File("sin-ajustes.ini");
  // This replaces the window SetUp opened with a good key. The settings file is not created here,
  // and opening must succeed all the same: the failure belongs to the load.
  ASSERT_NO_FATAL_FAILURE(driver->Open(store::FileKey::FromSettingsFile(settings)));
  const auto before = dir.Snapshot();

  driver->Choose(dir.path());

  const auto messages = driver->Messages();
  ASSERT_EQ(messages.size(), 1U);
  const ShownMessage& failure = messages.front();
  EXPECT_EQ(failure.icon, MessageIcon::kNone);
  EXPECT_EQ(failure.buttons, MessageButtons::kOk);
  EXPECT_EQ(failure.title, texts::kAppTitle);
  // A search limited to position 0 tests that the text begins with the prefix and a line break;
  // the reason after it must name the settings file.
  EXPECT_EQ(failure.text.rfind(std::string(store::kGetParametersPrefix) + "\r\n", 0), 0U);
  EXPECT_NE(failure.text.find(settings), std::string::npos) << failure.text;
  // A failed load leaves the window as it was on opening: Grabar stays off, so the empty boxes
  // cannot be saved over the files.
  EXPECT_EQ(driver->ButtonStates(), (ButtonStates{false, true, false, false, false}));
  EXPECT_EQ(BoxTexts(), Texts(5, ""));
  EXPECT_EQ(dir.Snapshot(), before);
}

}  // namespace
}  // namespace velmora::e2e

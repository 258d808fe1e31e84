// Grabar: validation, the question, the three writes and their failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "platform/profile.h"
#include "store/work_store.h"
#include "tests/support/file_contents.h"
#include "window/backup_texts.h"
#include "window/texts.h"

namespace velmora::window::testing {
namespace {
namespace fs = std::filesystem;
using velmora::testing::ReadText;
using velmora::testing::WriteText;

std::string MailUserIn(const WorkDir& target) {
  return platform::ProfileRead("Config", "usuario", "<none>", 255, target.File("config.ini"));
}

// The value of usuario exactly as written, blanks included (a read drops them).
std::string RawMailUserIn(const WorkDir& target) {
  const std::string ini = ReadText(target.File("config.ini"));
  const std::string key = "usuario=";
  const std::size_t start = ini.find(key);
  if (start == std::string::npos) return "<none>";
  const std::size_t from = start + key.size();
  return ini.substr(from, ini.find_first_of("\r\n", from) - from);
}

struct ValidationCase {
  const char* name;
  const char* user;
  const char* password;
  const char* rasUser;
  const char* rasPassword;
  const char* mailUser;
  const char* message;  // nullptr: the save goes on
  std::string focus;
};

TEST_F(MainWindowTest, ValidationStopsAtTheFirstMissingEntryAndFocusesItsBox) {
  const ValidationCase cases[] = {
      {"everything empty", "", "", "", "", "", texts::kNeedUser, "txtUsuario"},
      {"user and password empty", " ", "", "r", "p", "JPEREZ", texts::kNeedUser, "txtUsuario"},
      {"password of three spaces", "jperez", "   ", "", "", "JPEREZ", texts::kNeedPassword,
       "txtClave"},
      {"no MailQOR user", "jperez", "c", "", "", "  ", texts::kNeedMailUser, "txtUsuarioMailqor"},
      {"only the RAS password", "jperez", "c", "", "rp", "JPEREZ", texts::kNeedRasUser,
       "txtUsuarioRAS"},
      {"only the RAS user", "jperez", "c", "ru", " ", "JPEREZ", texts::kNeedRasPassword,
       "txtClaveRAS"},
      {"no RAS pair", "jperez", "c", "", "", "JPEREZ", nullptr, ""},
      {"whole RAS pair", "jperez", "c", "ru", "rp", "JPEREZ", nullptr, ""},
  };
  LoadStandard();
  for (const ValidationCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetBoxes(c.user, c.password, c.rasUser, c.rasPassword, c.mailUser);
    // Start with the focus away from the box that the check will name.
    MemoryTextBox& elsewhere = c.focus == "txtClave" ? view.txtUsuario() : view.txtClave();
    elsewhere.SetFocus();
    const auto files = dir.Snapshot();
    view.ClearMessages();

    ASSERT_TRUE(PressGrabar());

    if (c.message == nullptr) {
      EXPECT_EQ(view.messages(), std::vector<ShownMessage>{Information(texts::kSaveSucceeded)});
      EXPECT_EQ(view.FocusedBox(), elsewhere.name());
      continue;
    }
    EXPECT_EQ(view.messages(), std::vector<ShownMessage>{Information(c.message)});
    EXPECT_EQ(view.FocusedBox(), c.focus);
    EXPECT_EQ(dir.Snapshot(), files);
  }
}

TEST_F(MainWindowTest, TheFocusedBoxAtFaultHasItsTextSelected) {
  LoadStandard();
  SetBoxes("jperez", "   ", "", "", "JPEREZ");
  ASSERT_TRUE(PressGrabar());
  EXPECT_EQ(view.txtClave().selectionStart(), 0);
  EXPECT_EQ(view.txtClave().selectionLength(), 3);
}

TEST_F(MainWindowTest, ASaveWritesTheBoxesTrimmedAndKeepsEverythingElse) {
  LoadStandard();
  const std::string parametersBefore = dir.Parameters();
  const std::string connectionsBefore = dir.Connections();
  // Users equal once trimmed and upper-cased by the Windows-1252 rule: no question.
  SetBoxes(" ñoño", " nueva ", "", "", " ÑOÑO ");
  view.lblMsg().SetText(texts::kUsersDifferWarning);
  const WindowState before = State();

  ASSERT_TRUE(PressGrabar());

  EXPECT_EQ(view.messages(), std::vector<ShownMessage>{Information(texts::kSaveSucceeded)});
  const std::string parameters = dir.Parameters();
  ASSERT_EQ(parameters.size(), kParametersSize);
  EXPECT_EQ(FieldAt(parameters, kUserOffset, 25), FixedField("\xF1o\xF1o", 25));
  EXPECT_EQ(FieldAt(parameters, kPasswordOffset, 25), FixedField("nueva", 25));
  // Without a RAS pair the stored pair stays as it was read.
  EXPECT_EQ(FieldAt(parameters, kRasUserOffset, 25), FixedField("rasjp", 25));
  EXPECT_EQ(FieldAt(parameters, kRasPasswordOffset, 25), FixedField("raspw", 25));
  EXPECT_EQ(CarriedParameters(parameters), CarriedParameters(parametersBefore));
  EXPECT_EQ(dir.Connections(), connectionsBefore);
  EXPECT_EQ(RawMailUserIn(dir), "\xD1O\xD1O");
  EXPECT_FALSE(fs::exists(dir.File("Qorconf.tmp")));
  EXPECT_FALSE(fs::exists(dir.File("Qorconex.tmp")));
  // Saving changes nothing in the window, not even the warning.
  EXPECT_EQ(State(), before);
}

TEST_F(MainWindowTest, GrabarWithoutChangesStillRewritesAllThreeFiles) {
  LoadStandard();
  const std::string parameters = dir.Parameters();
  const std::string connections = dir.Connections();
  // Someone else changes the files after the load; once the operator agrees
  // to overwrite them, the save writes what the window holds.
  dir.WriteParameters(ParametersPlain({"ajeno", "ajena", "", ""}));
  dir.WriteConnections(ConnectionsPlain({{1, "X", "ajena", "s", "a", 1}}));
  dir.WriteConfigIni("AJENO");
  view.QueueAnswer(MessageResult::kYes);

  ASSERT_TRUE(PressGrabar());

  ASSERT_EQ(view.messages().size(), 2U);
  EXPECT_EQ(view.messages()[0].icon, MessageIcon::kQuestion);
  EXPECT_EQ(view.messages()[1], Information(texts::kSaveSucceeded));
  EXPECT_EQ(dir.Parameters(), parameters);
  EXPECT_EQ(dir.Connections(), connections);
  EXPECT_EQ(MailUserIn(dir), "JPEREZ");
}

TEST_F(MainWindowTest, ASaveWithoutConnectionsWritesAnEmptyConnectionsFile) {
  dir.WriteParameters(ParametersPlain(kStandardParameters));
  dir.WriteConnections("");
  dir.WriteConfigIni("jperez");
  Choose(dir.path());
  dir.WriteConnections(ConnectionsPlain({{1, "X", "ajena", "s", "a", 1}}));
  view.QueueAnswer(MessageResult::kYes);  // to overwrite the changed file
  ASSERT_TRUE(PressGrabar());
  ASSERT_EQ(view.messages().size(), 2U);
  EXPECT_EQ(view.messages()[1], Information(texts::kSaveSucceeded));
  EXPECT_EQ(dir.Connections(), "");
}

TEST_F(MainWindowTest, DifferentUsersAreSavedOnlyWhenTheOperatorSaysYes) {
  for (MessageResult answer : {MessageResult::kNo, MessageResult::kYes}) {
    SCOPED_TRACE(answer == MessageResult::kYes ? "Yes" : "No");
    LoadStandard();
    SetBoxes("ana", "clave", "", "", "pedro");
    const auto files = dir.Snapshot();
    view.QueueAnswer(answer);

    ASSERT_TRUE(PressGrabar());

    const ShownMessage question{texts::kUsersDifferQuestion, MessageIcon::kQuestion,
                                MessageButtons::kYesNo, texts::kMessageTitle};
    if (answer == MessageResult::kNo) {
      EXPECT_EQ(view.messages(), std::vector<ShownMessage>{question});
      EXPECT_EQ(dir.Snapshot(), files);
    } else {
      EXPECT_EQ(view.messages(),
                (std::vector<ShownMessage>{question, Information(texts::kSaveSucceeded)}));
      EXPECT_EQ(FieldAt(dir.Parameters(), kUserOffset, 25), FixedField("ana", 25));
      EXPECT_EQ(MailUserIn(dir), "pedro");
    }
    view.ClearMessages();
  }
}

// Each write step made to fail for real after the load. The operator sees the
// step's failure message, then the closing message; later steps do not run.
// A break that changes one of the three files is first asked about (and
// agreed to); one that leaves no backup possible stops before any write,
// with no closing message.
struct FailingStepCase {
  const char* name;
  std::function<void(MemoryListView&, const WorkDir&)> breakIt;
  const char* prefix;
  const char* closing;  // nullptr: none
  bool asked;
  bool filesCanBeRead;
  bool parametersWritten;
  bool connectionsWritten;
};

void MakeFolder(const std::string& path) {
  fs::remove(path);
  fs::create_directory(path);
  // Not empty, so that no removal of a stale file can take it away.
  WriteText(path + "/dentro", "x");
}

TEST_F(MainWindowTest, EachFailingWriteStepIsReportedInOrder) {
  const FailingStepCase cases[] = {
      {"Qorconf.tmp cannot be created",
       [](MemoryListView&, const WorkDir& d) { MakeFolder(d.File("Qorconf.tmp")); },
       store::kSaveParametersPrefix, texts::kSaveParametersFailed, false, true, false, false},
      {"the working directory became a file",
       [](MemoryListView&, const WorkDir& d) {
         fs::remove_all(d.path());
         WriteText(d.path(), "no soy una carpeta");
       },
       store::kSaveParametersPrefix, texts::kSaveParametersFailed, true, false, false, false},
      {"Qorconex.tmp cannot be created",
       [](MemoryListView&, const WorkDir& d) { MakeFolder(d.File("Qorconex.tmp")); },
       store::kSaveConfigurationsPrefix, texts::kSaveConfigurationsFailed, false, true, true,
       false},
      {"a port that is not a number",
       [](MemoryListView& list, const WorkDir&) {
         ConnectionRow row = list.Row(2);
         row.port = "21a";
         list.SetRow(2, row);
       },
       store::kSaveConfigurationsPrefix, texts::kSaveConfigurationsFailed, false, true, true,
       false},
      {"config.ini became a folder, of which no backup can be kept",
       [](MemoryListView&, const WorkDir& d) { MakeFolder(d.File("config.ini")); },
       texts::kBackupFailedPrefix, nullptr, true, true, false, false},
  };
  for (const FailingStepCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkDir target;
    WriteStandard(target);
    Choose(target.path());
    ASSERT_TRUE(view.messages().empty());
    SetBoxes("nuevo", "clave9", "", "", "NUEVO");
    ConnectionRow first = view.listView().Row(1);
    first.server = "srv-nuevo";
    view.listView().SetRow(1, first);
    c.breakIt(view.listView(), target);
    if (c.asked) view.QueueAnswer(MessageResult::kYes);

    ASSERT_TRUE(PressGrabar());

    const std::size_t failure = c.asked ? 1 : 0;
    ASSERT_EQ(view.messages().size(), failure + (c.closing ? 2 : 1));
    if (c.asked) {
      EXPECT_EQ(view.messages()[0].icon, MessageIcon::kQuestion);
    }
    EXPECT_TRUE(IsFailureMessage(view.messages()[failure], c.prefix));
    if (c.closing) {
      EXPECT_EQ(view.messages()[failure + 1], Information(c.closing));
    }
    if (c.filesCanBeRead) {
      EXPECT_EQ(FieldAt(target.Parameters(), kUserOffset, 25) == FixedField("nuevo", 25),
                c.parametersWritten);
      EXPECT_EQ(FieldAt(target.Connections(), kServerOffset, 50) == FixedField("srv-nuevo", 50),
                c.connectionsWritten);
      if (fs::is_regular_file(target.File("config.ini"))) {
        EXPECT_EQ(MailUserIn(target), "JPEREZ") << "config.ini written after a failed step";
      }
    }
    view.ClearMessages();
  }
}

TEST_F(MainWindowTest, TheMailUserFailureNamesConfigIni) {
  LoadStandard();
  // A value config.ini must refuse; the users then differ, and the save goes on.
  view.txtUsuarioMailqor().Paste("jperez\n[Otra]");
  view.QueueAnswer(MessageResult::kYes);
  ASSERT_TRUE(PressGrabar());
  ASSERT_EQ(view.messages().size(), 3U);
  EXPECT_NE(view.messages()[1].text.find("«" + dir.File("config.ini") + "»"), std::string::npos)
      << view.messages()[1].text;
}

TEST_F(MainWindowTest, AMailUserWithAPastedLineBreakIsNotWrittenIntoConfigIni) {
  LoadStandard();
  const std::string before = ReadText(dir.File("config.ini"));
  view.txtUsuarioMailqor().Paste("jperez\n[Otra]\nclave=x");
  view.QueueAnswer(MessageResult::kYes);  // the users now differ

  ASSERT_TRUE(PressGrabar());

  ASSERT_EQ(view.messages().size(), 3U);
  EXPECT_TRUE(IsFailureMessage(view.messages()[1], store::kSaveMailUserPrefix));
  EXPECT_EQ(view.messages()[2], Information(texts::kSaveMailUserFailed));
  EXPECT_EQ(ReadText(dir.File("config.ini")), before);
}

TEST_F(MainWindowTest, AConfigIniAboveTheLimitIsNotWrittenAndTheSaveSaysSo) {
  LoadStandard();
  const std::string oversized =
      "[Config]\r\nusuario=JPEREZ\r\n" + std::string(platform::kProfileSizeLimit, ';');
  WriteText(dir.File("config.ini"), oversized);
  view.QueueAnswer(MessageResult::kYes);  // to overwrite the changed file

  ASSERT_TRUE(PressGrabar());

  ASSERT_EQ(view.messages().size(), 3U);
  EXPECT_EQ(view.messages()[0].icon, MessageIcon::kQuestion);
  EXPECT_TRUE(IsFailureMessage(view.messages()[1], store::kSaveMailUserPrefix));
  EXPECT_EQ(view.messages()[1].text, std::string(store::kSaveMailUserPrefix) +
                                         "\r\nNo se pudo escribir «" + dir.File("config.ini") +
                                         "».");
  EXPECT_EQ(view.messages()[2], Information(texts::kSaveMailUserFailed));
  EXPECT_EQ(ReadText(dir.File("config.ini")), oversized);
}

}  // namespace
}  // namespace velmora::window::testing

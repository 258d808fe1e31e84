// Loading a working directory: boxes, warning, rows, and the failed loads.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "platform/profile.h"
#include "store/work_store.h"
#include "tests/support/file_contents.h"
#include "window/texts.h"

namespace velmora::window::testing {
namespace {

// Exercises what choosing a working directory does to the main window, from a full load to one
// that fails halfway. Each test writes its own set of files, chooses the folder and compares the
// boxes, rows, label, messages and buttons with what those files should give. The load goes in
// steps: parameters fill four account boxes, connections fill the rows, and config.ini supplies
// the mail user that is compared with the account user. A difference between the users only sets
// the label, while a failed step shows a message box and leaves Grabar disabled.
TEST_F(MainWindowTest, LoadFillsTheBoxesAndOneRowPerConnection) {
#ifdef _WIN32
  // Windows drops a trailing space from a folder name it creates; a leading
  // one stays, and the path must keep it: it is used exactly as chosen.
  WorkDir spaced(" trabajo");
#else
  // A folder name that ends in a space: the path is used exactly as chosen.
  WorkDir spaced("trabajo ");
#endif
  // The stored values have spaces at their edges that the boxes and rows must not show, while the
  // spaces in the folder path must survive.
  spaced.WriteParameters(ParametersPlain({"  jperez", "clave1 ", " rasjp", "raspw"}));
  spaced.WriteConnections(ConnectionsPlain({
      {1, "FTP", "  Central", "srv1", "10.0.0.1", 21},
      {2, "POP3", "Correo", " srv2", "10.0.0.2", 110},
  }));
  // This differs from "jperez" only in case, so the expected message label is empty.
  spaced.WriteConfigIni("JPEREZ");

  Choose(spaced.path());

  EXPECT_TRUE(view.messages().empty());
  // Keys are "K" plus the record number. The type is shown padded to five characters, so "FTP"
  // gets two trailing spaces and "POP3" one, while the other columns are trimmed.
  const std::vector<MemoryListView::Entry> rows{
      {"K1", {"FTP  ", "Central", "srv1", "10.0.0.1", "21"}},
      {"K2", {"POP3 ", "Correo", "srv2", "10.0.0.2", "110"}},
  };
  // The values follow the field order of WindowState. Grabar and Cancelar are on, and the three
  // list buttons are off because a first load selects no row.
  const WindowState expected{
      spaced.path(), "",           {"jperez", "clave1", "rasjp", "raspw", "JPEREZ"},
      rows,          std::nullopt, {true, true, false, false, false}};
  EXPECT_EQ(State(), expected);
  EXPECT_EQ(form.connectionCount(), 2);
}

TEST_F(MainWindowTest, PortsShowAsSignedNumbers) {
  // These are zero, a negative value and both ends of the signed 16-bit range; a port read as
  // unsigned would show -1 as 65535.
  const std::vector<std::pair<std::int16_t, std::string>> ports{
      {0, "0"}, {-1, "-1"}, {32767, "32767"}, {-32768, "-32768"}};
  std::vector<ConnectionFields> records;
  for (const auto& [port, shown] : ports) {
    // The size is read before the record is added, so the numbers run 1, 2, 3, 4.
    records.push_back({static_cast<std::int16_t>(records.size() + 1), "TCP", "c", "s", "a", port});
  }
  dir.WriteParameters(ParametersPlain(kStandardParameters));
  dir.WriteConnections(ConnectionsPlain(records));
  Choose(dir.path());
  ASSERT_EQ(view.listView().RowCount(), static_cast<int>(ports.size()));
  for (std::size_t i = 0; i < ports.size(); ++i) {
    EXPECT_EQ(view.listView().Row(static_cast<int>(i) + 1).port, ports[i].second);
  }
  // The port of -1 is in the second record, hence one whole record is added to the offset. Loading
  // must not have rewritten it.
  EXPECT_EQ(Int16At(dir.Connections(), kPortOffset + kConnectionSize), -1) << "FF FF kept";
}

TEST_F(MainWindowTest, AnEmptyConnectionsFileLoadsWithoutRows) {
  dir.WriteParameters(ParametersPlain(kStandardParameters));
  // A file of zero bytes is a valid list with no records: Grabar stays available and no message
  // appears. A file that is absent fails the load instead.
  dir.WriteConnections("");
  dir.WriteConfigIni("jperez");
  Choose(dir.path());
  EXPECT_TRUE(view.messages().empty());
  EXPECT_EQ(view.listView().RowCount(), 0);
  EXPECT_TRUE(view.toolbar().ButtonEnabled(1));
}

TEST_F(MainWindowTest, TwentySixConnectionsLoadInFileOrder) {
  std::vector<ConnectionFields> records;
  // Going past nine shows that the order is that of the file and not of the keys as text, where
  // K10 would come before K2.
  for (std::int16_t n = 1; n <= 26; ++n) {
    records.push_back(
        {n, "T" + std::to_string(n), "Conexion " + std::to_string(n), "srv", "ip", n});
  }
  dir.WriteParameters(ParametersPlain(kStandardParameters));
  dir.WriteConnections(ConnectionsPlain(records));
  Choose(dir.path());
  ASSERT_EQ(view.listView().RowCount(), 26);
  for (int position = 1; position <= 26; ++position) {
    SCOPED_TRACE(position);
    EXPECT_EQ(view.listView().Key(position), "K" + std::to_string(position));
    EXPECT_EQ(view.listView().Row(position).connectionName, "Conexion " + std::to_string(position));
  }
}

// Damaged record numbers: every row loads, keys stay unique, and the next
// save numbers the records 1 to n.
TEST_F(MainWindowTest, RepeatedRecordNumbersGetUniqueKeysAndASaveRenumbers) {
  // The first record with a number gets the plain key and later ones get a suffix that counts the
  // repeats. The 3s at positions 1, 2 and 4 give K3, K3_2 and K3_3, and the second -1 gives K-1_2.
  const std::vector<std::int16_t> numbers{3, 3, -1, 3, 0, -1};
  const std::vector<std::string> keys{"K3", "K3_2", "K-1", "K3_3", "K0", "K-1_2"};
  std::vector<ConnectionFields> records;
  for (std::int16_t number : numbers) {
    // The names c1 to c6 record the original order, so the loop below can tell whether a damaged
    // number displaced a row.
    records.push_back({number, "TCP", "c" + std::to_string(records.size() + 1), "s", "a", 1});
  }
  dir.WriteParameters(ParametersPlain(kStandardParameters));
  dir.WriteConnections(ConnectionsPlain(records));
  dir.WriteConfigIni("jperez");
  Choose(dir.path());

  ASSERT_EQ(view.listView().RowCount(), static_cast<int>(keys.size()));
  for (int position = 1; position <= view.listView().RowCount(); ++position) {
    EXPECT_EQ(view.listView().Key(position), keys[static_cast<std::size_t>(position - 1)]);
    EXPECT_EQ(view.listView().Row(position).connectionName, "c" + std::to_string(position));
  }

  ASSERT_TRUE(PressGrabar());
  EXPECT_EQ(view.messages().back(), Information(texts::kSaveSucceeded));
  const std::string saved = dir.Connections();
  ASSERT_EQ(saved.size(), keys.size() * kConnectionSize);
  // The save replaces 3, 3, -1, 3, 0, -1 with 1 to 6, taken from the position alone.
  for (std::size_t slot = 0; slot < keys.size(); ++slot) {
    EXPECT_EQ(Int16At(saved, slot * kConnectionSize), static_cast<std::int16_t>(slot + 1));
  }
}

// One pair of users, from the parameters and from config.ini, with the mail user the window should
// show and whether the label should warn.
struct UserCase {
  const char* name;
  std::string qorUser;                 // Windows-1252 bytes in Qorconf.cfg
  std::optional<std::string> iniUser;  // Windows-1252 bytes in config.ini; none: no file
  std::string shownMailUser;           // UTF-8
  bool warns;
};

TEST_F(MainWindowTest, WarnsWhenTheUsersDifferBeyondCase) {
  // The literals with \xF1 and \xD1 are split because a hex escape takes in all hex digits after
  // it, and the following "a" or "A" is one. Case is ignored for accented letters too, but an
  // accent still counts: "Juan" and "Juán" differ.
  const UserCase cases[] = {
      {"case only", "jperez", "JPEREZ", "JPEREZ", false},
      {"longer name", "jperez", "jperez2", "jperez2", true},
      {"Windows-1252 letters",
       "\xF1"
       "and\xFA",
       "\xD1"
       "AND\xDA",
       "ÑANDÚ", false},
      {"accent differs", "Juan", "Ju\xE1n", "Juán", true},
      {"quoted spaces around the ini value", "juan", "\"  JUAN  \"", "JUAN", false},
      {"no config.ini", "jperez", std::nullopt, "", true},
      {"no config.ini, no user", "", std::nullopt, "", false},
  };
  // All cases load into the same form, so each must also replace the label of the one before. The
  // ÑANDÚ case, for example, has to clear the warning left by "longer name".
  for (const UserCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkDir caseDir;
    caseDir.WriteParameters(ParametersPlain({c.qorUser, "clave", "", ""}));
    caseDir.WriteConnections(ConnectionsPlain(kStandardConnections));
    // Without the file the mail user reads as empty, which differs from "jperez" but equals an
    // empty account user, so only the first of those two cases warns.
    if (c.iniUser) caseDir.WriteConfigIni(*c.iniUser);
    Choose(caseDir.path());
    EXPECT_TRUE(view.messages().empty());
    EXPECT_EQ(view.txtUsuarioMailqor().Text(), c.shownMailUser);
    EXPECT_EQ(view.lblMsg().Text(), c.warns ? texts::kUsersDifferWarning : "");
    // The warning does not block saving; Grabar is enabled whether or not the users match.
    EXPECT_TRUE(view.toolbar().ButtonEnabled(1));
  }
}

TEST_F(MainWindowTest, ChoosingTheSameFolderAgainReloadsWithoutDoubling) {
  LoadStandard();
  const WindowState first = State();
  Choose(dir.path());
  // Rows must be replaced and not appended: a second fill on top of the first would give six rows.
  EXPECT_EQ(State(), first);
  EXPECT_TRUE(view.messages().empty());
}

// A failed load leaves no save behind it and no warning about another
// directory; the boxes keep what the step at which it stopped left them.
struct FailedLoadCase {
  const char* name;
  bool writeParameters;
  bool writeConnections;
  // The text that the failure message must start with, which tells which step stopped the load.
  const char* prefix;
  // True when the parameters were read before the failure, so the first four boxes already hold
  // the new directory's values.
  bool accountBoxesFromNewDir;
};

TEST_F(MainWindowTest, AFailedLoadDisablesGrabarAndClearsTheWarning) {
  const FailedLoadCase cases[] = {
      {"no Qorconf.cfg", false, true, store::kGetParametersPrefix, false},
      {"no Qorconex.cfg", true, false, store::kGetConfigurationsPrefix, true},
  };
  for (const FailedLoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A first directory that loads, with the warning shown.
    WorkDir first;
    WriteStandard(first);
    // This must come after WriteStandard, which writes a config.ini with a matching user; "otro"
    // replaces it so that the warning appears.
    first.WriteConfigIni("otro");
    Choose(first.path());
    ASSERT_EQ(view.lblMsg().Text(), texts::kUsersDifferWarning);
    ASSERT_TRUE(view.toolbar().ButtonEnabled(1));

    WorkDir broken;
    if (c.writeParameters) broken.WriteParameters(ParametersPlain({"nuevo", "clave9", "", ""}));
    if (c.writeConnections) broken.WriteConnections(ConnectionsPlain(kStandardConnections));
    broken.WriteConfigIni("NUEVO");
    // Clearing here lets the size check below count only what the failing load shows.
    view.ClearMessages();
    Choose(broken.path());

    ASSERT_EQ(view.messages().size(), 1U);
    EXPECT_TRUE(IsFailureMessage(view.messages()[0], c.prefix));
    // The fifth box stays "otro" in both cases: the load stops before it shows the mail user, so
    // "NUEVO" never appears.
    const std::vector<std::string> boxes =
        c.accountBoxesFromNewDir
            ? std::vector<std::string>{"nuevo", "clave9", "", "", "otro"}
            : std::vector<std::string>{"jperez", "clave1", "rasjp", "raspw", "otro"};
    // The path is already that of the new folder and the old rows are gone, even though the load
    // failed. Only Cancelar is left enabled.
    const WindowState expected{
        broken.path(), "", boxes, {}, std::nullopt, {false, true, false, false, false}};
    EXPECT_EQ(State(), expected);

    // The operator cannot save into the new directory from this state.
    const auto files = broken.Snapshot();
    // False means that the button was disabled and the click never reached the form.
    EXPECT_FALSE(PressGrabar());
    EXPECT_EQ(broken.Snapshot(), files);
    view.ClearMessages();
  }
}

TEST_F(MainWindowTest, ALoadWhereTheUsersMatchClearsAnEarlierWarning) {
  WorkDir first;
  WriteStandard(first);
  first.WriteConfigIni("otro");
  Choose(first.path());
  ASSERT_EQ(view.lblMsg().Text(), texts::kUsersDifferWarning);
  LoadStandard();
  EXPECT_EQ(view.lblMsg().Text(), "");
}

TEST_F(MainWindowTest, AKeyThatCannotDecipherTheFilesFailsTheLoad) {
  WriteStandard(dir);
  MemoryMainView otherView;
  // The fixture's form already has its key from construction, so another key needs a second form
  // with a view of its own, opened just as SetUp does.
  frmMain otherForm(otherView, store::FileKey::FromText("ZyXwVuTs"));
  otherView.Open(otherForm);
  const auto files = dir.Snapshot();
  otherView.QueueFolder(dir.path());
  otherForm.cmdExaminar_Click();
  ASSERT_EQ(otherView.messages().size(), 1U);
  // The parameters are the first file deciphered, so the wrong key already shows there, with that
  // step's prefix.
  EXPECT_TRUE(IsFailureMessage(otherView.messages()[0], store::kGetParametersPrefix));
  EXPECT_FALSE(otherView.toolbar().ButtonEnabled(1));
  EXPECT_EQ(dir.Snapshot(), files);
}

// config.ini above the size limit reads as no user: the usual warning, no
// message, and the file as it was.
TEST_F(MainWindowTest, AConfigIniAboveTheLimitShowsNoMailUserAndWarns) {
  WriteStandard(dir);
  // The filler alone is as long as the limit, so the lines before it push the file over. The user
  // line is well formed and comes first, so an empty mail user can only come from the size.
  const std::string oversized =
      "[Config]\r\nusuario=JPEREZ\r\n" + std::string(platform::kProfileSizeLimit, ';');
  velmora::testing::WriteText(dir.File("config.ini"), oversized);
  Choose(dir.path());
  EXPECT_TRUE(view.messages().empty());
  EXPECT_EQ(view.txtUsuario().Text(), "jperez");
  EXPECT_EQ(view.txtUsuarioMailqor().Text(), "");
  EXPECT_EQ(view.lblMsg().Text(), texts::kUsersDifferWarning);
  EXPECT_TRUE(view.toolbar().ButtonEnabled(1));
  EXPECT_EQ(velmora::testing::ReadText(dir.File("config.ini")), oversized);
}

}  // namespace
}  // namespace velmora::window::testing

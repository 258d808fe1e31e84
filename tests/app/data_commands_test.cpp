// qor show, set and diff on real enciphered working directories: what they
// print, what they write (and, above all, what they leave alone).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "plaintext.h"
#include "platform/cipher_library.h"
#include "qor_tool.h"
#include "store/backup.h"
#include "tests/support/file_contents.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"
#include "work_dir.h"

namespace qor_test {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using velmora::testing::ScopedEnvironment;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;
using velmora::window::testing::ConnectionsPlain;
using velmora::window::testing::FieldAt;
using velmora::window::testing::FixedField;
using velmora::window::testing::Int16At;
using velmora::window::testing::kAddressOffset;
using velmora::window::testing::kConnectionSize;
using velmora::window::testing::kKey;
using velmora::window::testing::kPasswordOffset;
using velmora::window::testing::kPortOffset;
using velmora::window::testing::kRasUserOffset;
using velmora::window::testing::kServerOffset;
using velmora::window::testing::kUserOffset;
using velmora::window::testing::ParametersPlain;
using velmora::window::testing::WorkDir;

// A name that is missing from a Facts() map stands for a file missing from the directory, so
// comparing two maps also catches a file that appeared or vanished.
const char* const kWorkFiles[] = {"Qorconf.cfg", "Qorconex.cfg", "config.ini"};

// Bytes and modification times: a file rewritten with its own bytes still
// counts as written.
struct FileFacts {
  std::string bytes;
  fs::file_time_type modified;
  // The defaulted comparison needs both members equal, so a file rewritten with the same bytes
  // still compares unequal once its time has moved.
  bool operator==(const FileFacts&) const = default;
};

// The members are public because the check functions in AssignmentCase are stored outside the
// fixture and reach dir and Connection() through a plain reference to it.
class DataCommandsTest : public ::testing::Test {
 public:
  // Besides the framework's call before each test, EachAssignmentChangesItsFieldAndOnlyItsFile
  // calls this in its loop to put the three files back. It leaves existing backups alone, so
  // backup counts taken after it must be relative.
  void SetUp() override {
    WriteText(keyFile, std::string(kKey) + "\n");
    dir.WriteParameters(ParametersPlain({"jperez", "clave1", "ras.qor", "rasclave"}));
    dir.WriteConnections(
        ConnectionsPlain({{1, "FTP", "Casa Matriz", "ftp.example", "10.10.1.20", 21},
                          {2, "SFTP", "Sucursal", "sftp.example", "10.10.2.1", 22},
                          {3, "HTTPS", "Banco", "banco.example", "192.0.2.4", 443}}));
    // This differs from the mail user jperez only in letter case, which the tool counts as the
    // same user: show reports users_differ as false, and set needs no --allow-user-mismatch.
    dir.WriteConfigIni("JPEREZ");
  }

  // Runs one command in this process and returns its exit code. The arguments must start with the
  // subcommand and cannot be empty, because the key option is inserted after the first one. The
  // input text stands in for standard input, which a "-" after --json reads.
  int Run(std::vector<std::string> args, const std::string& input = {}) {
    args.insert(args.begin() + 1, {"--key-file", keyFile});
    std::vector<const char*> argv{"qor"};
    // These pointers refer to the strings inside args, so args must not change or grow between
    // here and the end of the call.
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::istringstream in(input);
    // Both streams are emptied first, so after a run they hold the text of that run alone, and
    // they keep it until the next one.
    out.str("");
    err.str("");
    return velmora::qor_tool::RunQorTool(static_cast<int>(argv.size()), argv.data(), in, out, err);
  }

  // A wrong exit code is recorded without stopping the test, but output that is not JSON makes
  // parse throw, which ends it. The run replaces what out and err held before.
  Json ShowJson() {
    EXPECT_EQ(Run({"show", dir.path(), "--json"}), 0) << err.str();
    return Json::parse(out.str());
  }

  std::map<std::string, FileFacts> Facts() const {
    std::map<std::string, FileFacts> facts;
    for (const char* name : kWorkFiles) {
      const std::string path = dir.File(name);
      // Skipping a missing file matters because last_write_time would throw on it; the gap in the
      // map records the absence.
      if (!fs::exists(path)) continue;
      facts[name] = {velmora::testing::ReadText(path), fs::last_write_time(path)};
    }
    return facts;
  }

  std::size_t BackupCount() const {
    std::vector<velmora::store::BackupEntry> entries;
    EXPECT_TRUE(velmora::store::Backups().List(dir.path(), entries).ok());
    return entries.size();
  }

  // Connection numbers start at 1 and the records lie one after another from byte 0, so number 2
  // begins at 1 * kConnectionSize. The length is fixed at 50, so this suits the server and address
  // fields but not the port, which is a 16-bit number.
  std::string Connection(int number, std::size_t offset) const {
    return FieldAt(dir.Connections(),
                   static_cast<std::size_t>(number - 1) * kConnectionSize + offset, 50);
  }

  // Members are built in the order they are declared, and two initialisers depend on it:
  // dataHomeVariable needs the path of dataHome, and keyFile needs scratch. Keep each directory
  // above what uses it.
  ScratchDirectory scratch;
  ScratchDirectory dataHome;
  ScopedEnvironment dataHomeVariable{velmora::testing::kDataHomeVariable, dataHome.path()};
  std::string keyFile = scratch.File("clave.txt");
  WorkDir dir;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(DataCommandsTest, ShowPrintsWhatTheWindowShowsAndWritesNothing) {
  // Mixed case users match, as in the window; spaces around fields are trimmed.
  dir.WriteParameters(ParametersPlain({"  jperez", "clave1", "ras.qor", "rasclave"}));
  // Taken after the parameters were rewritten above, so any difference found later comes from show
  // itself.
  const auto before = Facts();
  const Json shown = ShowJson();
  EXPECT_EQ(Facts(), before);
  // Exactly the three work files may remain, so a stray file under any name would make the count
  // wrong.
  EXPECT_EQ(dir.Snapshot().size(), 3U) << "no temporary file is left in the working directory";
  // Nor in our own temporary folder.
  EXPECT_TRUE(fs::is_empty(dataHome.File("velmora") + "/temporal"));

  Json expected = Json::parse(R"J({"format": 1, "directory": "",
    "mail": {"user": "jperez", "password_set": true},
    "ras": {"user": "ras.qor", "password_set": true},
    "mailqor_user": "JPEREZ", "users_differ": false,
    "connections": [
      {"number": 1, "type": "FTP", "name": "Casa Matriz", "server": "ftp.example",
       "address": "10.10.1.20", "port": "21"},
      {"number": 2, "type": "SFTP", "name": "Sucursal", "server": "sftp.example",
       "address": "10.10.2.1", "port": "22"},
      {"number": 3, "type": "HTTPS", "name": "Banco", "server": "banco.example",
       "address": "192.0.2.4", "port": "443"}],
    "state": ""})J");
  // The ordered JSON type compares objects key by key in sequence, so the order show prints is
  // checked too. That is why directory and state already stand in the literal with empty values:
  // assigning to an existing key keeps its position.
  expected["directory"] = dir.path();
  // The digest cannot be written down beforehand, so it is copied from the output, and its prefix
  // is checked on its own below. If show left the key out, the comparison would still fail,
  // because expected has it.
  expected["state"] = shown.value("state", "");
  EXPECT_EQ(shown, expected) << shown.dump(2);
  EXPECT_TRUE(shown["state"].get<std::string>().starts_with("sha256:"));
  // Here out still holds the JSON text of the last run, so this searches the whole output for the
  // password and not just the expected keys.
  EXPECT_EQ(out.str().find("clave1"), std::string::npos);

  ASSERT_EQ(Run({"show", dir.path(), "--json", "--show-passwords"}), 0) << err.str();
  const Json withPasswords = Json::parse(out.str());
  EXPECT_EQ(withPasswords["mail"]["password"], "clave1");
  EXPECT_EQ(withPasswords["ras"]["password"], "rasclave");

  ASSERT_EQ(Run({"show", dir.path()}), 0) << err.str();
  EXPECT_NE(out.str().find("1. FTP  Casa Matriz  servidor ftp.example"), std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("clave1"), std::string::npos);
  EXPECT_EQ(Facts(), before);
}

#ifndef _WIN32
// A folder name need not be UTF-8 on Linux; the JSON must still come out.
TEST_F(DataCommandsTest, ShowJsonSurvivesAFolderNameThatIsNotUtf8) {
  // Byte 0xFF can never occur in UTF-8, and the JSON library throws by default when it has to
  // print such a string. The output must therefore carry U+FFFD, the three bytes EF BF BD, in
  // place of that one byte.
  WorkDir odd("trabajo\xff");
  odd.WriteParameters(ParametersPlain({"jperez", "clave1", "", ""}));
  odd.WriteConnections(ConnectionsPlain({{1, "FTP", "A", "a", "1", 21}}));
  ASSERT_EQ(Run({"show", odd.path(), "--json"}), 0) << err.str();
  const Json shown = Json::parse(out.str());
  EXPECT_EQ(shown["connections"][0]["name"], "A");
  EXPECT_TRUE(shown["directory"].get<std::string>().ends_with("trabajo\xef\xbf\xbd"));
}
#endif

// Each step compares with the state just before it: JPEREZ, then jperez, then no config.ini, then
// an empty one. The first step shows that the state follows the exact bytes, although both
// spellings count as the same user.
TEST_F(DataCommandsTest, StateFollowsEveryFileIncludingAMissingOne) {
  const std::string first = ShowJson()["state"];
  EXPECT_EQ(ShowJson()["state"], first) << "reading changes nothing";
  dir.WriteConfigIni("jperez");
  const std::string second = ShowJson()["state"];
  EXPECT_NE(second, first);
  fs::remove(dir.File("config.ini"));
  const std::string third = ShowJson()["state"];
  EXPECT_NE(third, second);
  WriteText(dir.File("config.ini"), "");  // empty is not missing
  EXPECT_NE(ShowJson()["state"], third);
}

// With another key in the key file the records can no longer be read. The error must name the file
// in the working directory, not the copy in the temporal folder, whose path would mean nothing to
// the operator.
TEST_F(DataCommandsTest, ShowFailsAsTheLoadDoesAndNamesTheWorkingDirectory) {
  WriteText(keyFile, "ZyXwVuTs\n");
  const auto before = Facts();
  EXPECT_EQ(Run({"show", dir.path()}), 1);
  EXPECT_NE(err.str().find(dir.File("Qorconf.cfg")), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("temporal"), std::string::npos) << err.str();
  EXPECT_EQ(Facts(), before);
}

// Each assignment lands in its field, and only its file is written.
struct AssignmentCase {
  const char* name;
  // These are passed on as they stand after the folder, so an option such as --allow-user-mismatch
  // may be among them.
  std::vector<std::string> assignments;
  // The one file whose bytes must differ afterwards; the other two must keep both their bytes and
  // their modification times.
  const char* changedFile;
  std::function<void(const DataCommandsTest&)> check;
};

TEST_F(DataCommandsTest, EachAssignmentChangesItsFieldAndOnlyItsFile) {
  const AssignmentCase cases[] = {
      {"connection by number",
       {"connection.2.server=sftp2.example"},
       "Qorconex.cfg",
       [](const DataCommandsTest& t) {
         EXPECT_EQ(t.Connection(2, kServerOffset), FixedField("sftp2.example", 50));
       }},
      {"connection by name, address",
       {"connection.name:Casa Matriz.address=10.10.9.9"},
       "Qorconex.cfg",
       [](const DataCommandsTest& t) {
         EXPECT_EQ(t.Connection(1, kAddressOffset), FixedField("10.10.9.9", 50));
       }},
      {"port with leading zeros and spaces",
       {"connection.3.port= 0080 "},
       "Qorconex.cfg",
       [](const DataCommandsTest& t) {
         // Two whole records are skipped to reach connection 3. The value " 0080 " loses its
         // spaces and its leading zeros and is stored as the number 80.
         EXPECT_EQ(Int16At(t.dir.Connections(), 2 * kConnectionSize + kPortOffset), 80);
       }},
      {"the RAS user",
       {"ras.user=ras2"},
       "Qorconf.cfg",
       [](const DataCommandsTest& t) {
         EXPECT_EQ(FieldAt(t.dir.Parameters(), kRasUserOffset, 25), FixedField("ras2", 25));
         // The mail password sits in the same record as the RAS user, so this shows that rewriting
         // the record keeps the fields nobody asked to change.
         EXPECT_EQ(FieldAt(t.dir.Parameters(), kPasswordOffset, 25), FixedField("clave1", 25));
       }},
      {"the MailQOR user, differing on purpose",
       {"mailqor.user=otro", "--allow-user-mismatch"},
       "config.ini",
       [](const DataCommandsTest& t) {
         EXPECT_NE(velmora::testing::ReadText(t.dir.File("config.ini")).find("usuario=otro"),
                   std::string::npos);
       }},
  };
  for (const AssignmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must start from the original files, otherwise an earlier case's edits would still
    // be there. The facts are taken only after this, since it writes all three files again and
    // moves their times.
    SetUp();
    const auto before = Facts();
    const std::size_t backups = BackupCount();
    std::vector<std::string> args{"set", dir.path()};
    args.insert(args.end(), c.assignments.begin(), c.assignments.end());
    ASSERT_EQ(Run(args), 0) << err.str();
    EXPECT_NE(out.str().find("Se grabaron los cambios"), std::string::npos) << out.str();
    c.check(*this);
    const auto after = Facts();
    for (const char* name : kWorkFiles) {
      if (std::string(name) == c.changedFile) {
        // Only the bytes are compared here, because a new time alone would not prove that the
        // value arrived.
        EXPECT_NE(after.at(name).bytes, before.at(name).bytes) << name;
      } else {
        EXPECT_EQ(after.at(name), before.at(name)) << name;
      }
    }
    // A run that writes keeps exactly one backup, measured against the count before it because the
    // backups of earlier cases are still there.
    EXPECT_EQ(BackupCount(), backups + 1);

    // The same again is no change: nothing written, no backup.
    ASSERT_EQ(Run(args), 0) << err.str();
    // The comparison is made on converted values, not on the text given: " 0080 " is no change
    // once the record holds 80.
    EXPECT_EQ(out.str(), "sin cambios\n");
    EXPECT_EQ(Facts(), after);
    EXPECT_EQ(BackupCount(), backups + 1);
  }
}

TEST_F(DataCommandsTest, JsonInCarriesPasswordsAndRoundTripsWithShow) {
  // Starts from show's own output and replaces parts of it. What stays untouched, such as
  // mailqor_user, still holds its present value and so must not turn up in the diff.
  Json change = ShowJson();
  change.erase("state");
  change["mail"] = {{"password", "nueva-clave"}};
  change["ras"] = {{"password", "ras-nueva"}};
  // One entry is picked by name and the other by number, in the reverse of their order in the
  // file, and the port is a JSON number although show prints it as text. The diff must still list
  // connection 1 before connection 3.
  change["connections"] = Json::array(
      {{{"name", "Banco"}, {"port", 8443}}, {{"number", 1}, {"server", "ftp.nuevo.example"}}});
  change.erase("users_differ");
  change.erase("directory");
  ASSERT_EQ(Run({"set", dir.path(), "--json", "-", "--json-output", "--diff"}, change.dump()), 0)
      << err.str();
  const Json result = Json::parse(out.str());
  EXPECT_EQ(result["changed"], true);
  EXPECT_TRUE(result["backup"].is_string());
  EXPECT_EQ(result["diff"], Json::parse(R"J({
      "mail.password": {"before": "(oculta)", "after": "(cambiada)"
}
, "ras.password" : {"before" : "(oculta)", "after" : "(cambiada)"},
                   "connection.1.server"
    : {"before" : "ftp.example", "after" : "ftp.nuevo.example"},
      "connection.3.port" : {
  "before" : "443", "after" : "8443"
}
})J"));
  // Neither the old nor the new password may be printed; the diff shows fixed words in their
  // place, which tell only that it changed.
  EXPECT_EQ(out.str().find("nueva-clave"), std::string::npos);
  EXPECT_EQ(FieldAt(dir.Parameters(), kPasswordOffset, 25), FixedField("nueva-clave", 25));

  // What show prints now is what was asked, and its state is set's.
  ASSERT_EQ(Run({"show", dir.path(), "--json", "--show-passwords"}), 0);
  const Json shown = Json::parse(out.str());
  // The state set returns describes the files after its writes, so a caller can pass it to the
  // next --if-state without running show again.
  EXPECT_EQ(shown["state"], result["state"]);
  EXPECT_EQ(shown["mail"]["password"], "nueva-clave");
  EXPECT_EQ(shown["ras"]["password"], "ras-nueva");
  EXPECT_EQ(shown["connections"][0]["server"], "ftp.nuevo.example");
  EXPECT_EQ(shown["connections"][2]["port"], "8443");

  // show's own output fed back is no change.
  Json same = shown;
  // These three loops drop the keys that show reports about the directory but that are not values
  // to set. The passwords stay in, so equal passwords must also count as no change.
  for (const char* key : {"state", "directory", "users_differ"}) same.erase(key);
  for (const char* account : {"mail", "ras"}) same[account].erase("password_set");
  for (Json& connection : same["connections"]) connection.erase("type");
  const auto facts = Facts();
  ASSERT_EQ(Run({"set", dir.path(), "--json", "-", "--json-output"}, same.dump()), 0) << err.str();
  EXPECT_EQ(Json::parse(out.str())["changed"], false);
  EXPECT_EQ(Json::parse(out.str())["backup"], nullptr);
  EXPECT_EQ(Facts(), facts);
}

TEST_F(DataCommandsTest, CheckReportsTheChangeAndWritesNothing) {
  const auto before = Facts();
  ASSERT_EQ(Run({"set", dir.path(), "--check", "--diff", "connection.1.server=otro.example"}), 0)
      << err.str();
  EXPECT_NE(out.str().find("connection.1.server: «ftp.example» -> «otro.example»"),
            std::string::npos)
      << out.str();
  // With --check, changed tells what a real run would do, so it is true although nothing is
  // written and no backup is made.
  ASSERT_EQ(Run({"set", dir.path(), "--check", "--json-output", "connection.1.server=x"}), 0);
  EXPECT_EQ(Json::parse(out.str())["changed"], true);
  EXPECT_EQ(Facts(), before);
  EXPECT_EQ(BackupCount(), 0U);
}

TEST_F(DataCommandsTest, IfStateRefusesFilesChangedSinceTheyWereShown) {
  const std::string state = ShowJson()["state"];
  // The change is in config.ini while the assignment goes to Qorconex.cfg. The state covers all
  // three files, so set must refuse even though the file it would write is untouched.
  dir.WriteConfigIni("jperez");  // another program, in between
  const auto before = Facts();
  EXPECT_EQ(Run({"set", dir.path(), "--if-state", state, "connection.1.server=x.example"}), 6);
  EXPECT_NE(err.str().find("--if-state"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("No se ha escrito nada"), std::string::npos);
  EXPECT_EQ(Facts(), before);
  EXPECT_EQ(BackupCount(), 0U);

  // A fresh state for the same files lets the same assignment through, so the refusal came from
  // the old state and not from the assignment.
  const std::string now = ShowJson()["state"];
  EXPECT_EQ(Run({"set", dir.path(), "--if-state", now, "connection.1.server=x.example"}), 0)
      << err.str();
  EXPECT_EQ(Connection(1, kServerOffset), FixedField("x.example", 50));
}

// Another program writes config.ini while set reads the directory: the
// change check before the writes refuses, naming the file.
TEST_F(DataCommandsTest, AFileChangedWhileSetReadsIsRefusedAndNamed) {
  // The stand-in copies, so the record files hold their plain forms.
  WriteText(dir.File("Qorconf.cfg"), ParametersPlain({"jperez", "clave1", "", ""}));
  WriteText(dir.File("Qorconex.cfg"),
            ConnectionsPlain({{1, "FTP", "Casa Matriz", "ftp.example", "10.0.0.1", 21}}));
  velmora::platform::UseCipherLibraryForTesting(NEIGHBOUR_CIPHER_PATH);
  const auto before = Facts();
  // Declared outside the block so that the variable is set for this one run only and the exit code
  // can still be checked afterwards.
  int code = 0;
  {
    ScopedEnvironment neighbour("VELMORA_TEST_NEIGHBOUR_WRITES", dir.File("config.ini"));
    code = Run({"set", dir.path(), "connection.1.server=x.example"});
  }
  velmora::platform::UseCipherLibraryForTesting("");
  EXPECT_EQ(code, 6);
  EXPECT_NE(err.str().find("config.ini ha sido modificado"), std::string::npos) << err.str();
  const auto after = Facts();
  EXPECT_EQ(after.at("Qorconf.cfg"), before.at("Qorconf.cfg"));
  EXPECT_EQ(after.at("Qorconex.cfg"), before.at("Qorconex.cfg"));
  EXPECT_EQ(BackupCount(), 0U);
}

#ifndef _WIN32
TEST_F(DataCommandsTest, ASecondSetWhileOneHoldsTheFolderIsRefused) {
  // The test takes the folder lock itself, in place of another running set. A flock lock belongs
  // to the open file description, so the tool's own open of the same folder conflicts with it even
  // within one process.
  const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  // LOCK_NB makes this fail at once if something else holds the lock, instead of hanging the test.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const auto before = Facts();
  EXPECT_EQ(Run({"set", dir.path(), "connection.1.server=x.example"}), 6);
  EXPECT_NE(err.str().find("Otra orden qor set"), std::string::npos) << err.str();
  EXPECT_EQ(Facts(), before);
  ::close(fd);
  // Closing the only descriptor released the lock, so the same command now goes through.
  EXPECT_EQ(Run({"set", dir.path(), "connection.1.server=x.example"}), 0) << err.str();
}

TEST_F(DataCommandsTest, AReadOnlyFolderIsRefusedWithNothingWritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const auto before = Facts();
  // Read and execute rights let the files be opened and listed, but no file can be created or
  // renamed in the folder, so the failure comes when set tries to write.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const int code = Run({"set", dir.path(), "connection.1.server=x.example"});
  // The rights come back before any check, so a failed check cannot leave a folder that the
  // cleanup is unable to empty.
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.str().find("No se pudo actualizar"), std::string::npos) << err.str();
  EXPECT_EQ(Facts(), before);
}
#endif

// Input that must be refused: a clear message, the exit code, nothing written.
struct BadInput {
  const char* name;
  std::vector<std::string> args;  // after "set DIR"
  std::string stdinText;
  // In this table 5 means the request itself is wrong, and 6 that the files are not in the state
  // the caller expected.
  int code;
  const char* messagePart;
};

TEST_F(DataCommandsTest, BadInputIsRefusedWithNothingWritten) {
  // Two connections of one name, for name: that matches twice.
  dir.WriteConnections(ConnectionsPlain({{1, "FTP", "Casa Matriz", "ftp.example", "10.0.0.1", 21},
                                         {2, "FTP", "Doble", "a.example", "10.0.0.2", 21},
                                         {3, "FTP", "Doble", "b.example", "10.0.0.3", 21}}));
  // The block below closes the stream before the file is resized, so the opening text is already
  // on disk. resize_file then fills up to 1 GiB with zeros that take no real space on file systems
  // with sparse files.
  const std::string huge = scratch.File("enorme.json");
  {
    std::ofstream file(huge, std::ios::binary);
    file << "{\"mail\": {\"user\": \"";
  }
  fs::resize_file(huge, 1ULL << 30);  // 1 GiB, sparse
  // Several cases sit just past a limit: connection 4 of 3, a text of 51 characters for a field of
  // 50, and port 32768, one more than the 32767 a signed 16-bit number can hold. A key given once
  // by number and once by name counts as given twice, as connection 1 is Casa Matriz.
  const BadInput cases[] = {
      {"unknown key", {"mail.usr=x"}, "", 5, "Clave desconocida"},
      {"unknown connection field", {"connection.1.name=x"}, "", 5, "Clave desconocida"},
      {"no equals sign", {"mail.user"}, "", 5, "CLAVE=VALOR"},
      {"duplicate key", {"connection.1.server=a", "connection.1.server=b"}, "", 5, "dos veces"},
      {"duplicate through name and number",
       {"connection.1.server=a", "connection.name:Casa Matriz.server=b"},
       "",
       5,
       "dos veces"},
      {"number zero", {"connection.0.server=a"}, "", 5, "No existe la conexión"},
      {"number past the count", {"connection.4.server=a"}, "", 5, "hay 3 conexiones"},
      {"name matching none", {"connection.name:Nadie.server=a"}, "", 5, "Ninguna conexión"},
      {"name matching two", {"connection.name:Doble.server=a"}, "", 5, "más de una"},
      {"password on the command line", {"mail.password=x"}, "", 5, "línea de órdenes"},
      {"port too large", {"connection.1.port=32768"}, "", 5, "no cabe en el registro"},
      {"port not a number", {"connection.1.port=21a"}, "", 5, "no cabe en el registro"},
      {"text longer than its field",
       {"connection.1.server=" + std::string(51, 's')},
       "",
       5,
       "admite 50"},
      {"text outside the code page", {"connection.1.server=漢字"}, "", 5, "ANSI"},
      {"a line break", {"mailqor.user=a\nb", "--allow-user-mismatch"}, "", 5, "control"},
      {"empty user, as ValidateData refuses",
       {"mail.user="},
       "",
       5,
       "Debe ingresar el usuario de conexión del QOR"},
      {"users differ unasked", {"mail.user=otro"}, "", 5, "--allow-user-mismatch"},
      {"emptying the RAS pair",
       {"ras.user=", "--json", "-"},
       R"J({"ras": {"password": ""}})J",
       5,
       "no se pueden vaciar"},
      {"not JSON", {"--json", "-"}, "{\"mail\": ", 5, "no es JSON"},
      {"unknown JSON key", {"--json", "-"}, R"J({"mail": {"usuario": "x"}})J", 5, "mail.usuario"},
      {"unknown top key", {"--json", "-"}, R"J({"correo": {}})J", 5, "correo"},
      {"wrong JSON type", {"--json", "-"}, R"J({"mailqor_user": 7})J", 5, "debe ser un texto"},
      {"connections not a list", {"--json", "-"}, R"J({"connections": {}})J", 5, "lista"},
      {"connection without name or number",
       {"--json", "-"},
       R"J({"connections": [{"server": "x"}]})J",
       5,
       "name o number"},
      {"name and number of two connections",
       {"--json", "-"},
       R"J({"connections": [{"name": "Casa Matriz", "number": 2, "server": "x"}]})J",
       5,
       "misma conexión"},
      {"a document of 1 GiB", {"--json", huge}, "", 5, "KiB"},
      {"a state that is not the files'",
       {"--if-state", "sha256:0", "connection.1.server=x"},
       "",
       6,
       "--if-state"},
  };
  // Taken once for the whole table: no case may write, so every case must find the same files.
  const auto before = Facts();
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"set", dir.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Run(args, c.stdinText), c.code);
    EXPECT_NE(err.str().find(c.messagePart), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("No se ha escrito nada"), std::string::npos) << err.str();
    // A refusal writes its message to the error stream only, so a script reading standard output
    // gets nothing.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Facts(), before);
    EXPECT_EQ(BackupCount(), 0U);
  }
}

TEST_F(DataCommandsTest, DiffNamesFieldsAndRowsBetweenBackupsAndNow) {
  ASSERT_EQ(Run({"set", dir.path(), "connection.2.server=otro.example"}), 0) << err.str();
  ASSERT_EQ(Run({"diff", dir.path(), "--json"}), 0) << err.str();
  Json diff = Json::parse(out.str());
  EXPECT_EQ(diff["changed"], true);
  // When no account field changed, the key is still there and holds an empty object.
  EXPECT_EQ(diff["account"], Json::object());
  EXPECT_EQ(diff["connections"], Json::parse(R"J([{"name": "Sucursal", "change": "changed",
      "before": 2, "after": 2,
      "fields": {"server": {"before": "sftp.example", "after": "otro.example"}}}])J"));

  // Another program reorders the rows, drops one and adds one; a password changes.
  ASSERT_EQ(Run({"set", dir.path(), "--json", "-"}, R"J({"mail": {"password": "otra"}})J"), 0);
  // This write bypasses the tool and so makes no backup; the two entries counted below come from
  // the two set commands.
  dir.WriteConnections(ConnectionsPlain({{1, "HTTPS", "Banco", "banco.example", "192.0.2.4", 443},
                                         {2, "FTP", "Casa Matriz", "ftp.example", "10.10.1.20", 21},
                                         {3, "X25", "Nueva", "x.example", "10.0.0.9", 3000}}));
  std::vector<velmora::store::BackupEntry> entries;
  ASSERT_TRUE(velmora::store::Backups().List(dir.path(), entries).ok());
  ASSERT_EQ(entries.size(), 2U);
  // The list runs from oldest to newest, so entry 0 is the state before the first set and this
  // diff spans every change since.
  ASSERT_EQ(Run({"diff", dir.path(), entries[0].name, "--json"}), 0) << err.str();
  diff = Json::parse(out.str());
  EXPECT_EQ(diff["account"],
            Json::parse(R"J({"mail.password": {"before": "(oculta)", "after": "(cambiada)"
}
})J"));
  EXPECT_EQ(out.str().find("otra"), std::string::npos);
  // Rows are matched by name, not by position, so Banco going from 3 to 1 is a move with no field
  // changes. Rows that exist now come first in their new order, then the removed ones; null marks
  // the side on which a row does not exist.
  EXPECT_EQ(diff["connections"], Json::parse(R"J([
      {"name": "Banco", "change": "moved", "before": 3, "after": 1, "fields": {}},
      {"name": "Casa Matriz", "change": "moved", "before": 1, "after": 2, "fields": {}},
      {"name": "Nueva", "change": "added", "before": null, "after": 3, "fields": {}},
      {"name": "Sucursal", "change": "removed", "before": 2, "after": null, "fields": {}}])J"))
      << diff.dump(2);

  // Between the two entries: only the server set changed.
  ASSERT_EQ(Run({"diff", dir.path(), entries[0].name, entries[1].name}), 0) << err.str();
  // The second entry was kept after the server change and before the password change, so these two
  // differ in the server.
  EXPECT_NE(out.str().find("server: «sftp.example» -> «otro.example»"), std::string::npos)
      << out.str();
  EXPECT_EQ(Run({"diff", dir.path(), "2001-01-01T000000.000000Z"}), 4);
}

#ifndef _WIN32
// The undo line of a restore, pasted into a shell, names the same folder.
TEST_F(DataCommandsTest, RestoreUndoLineSurvivesTheShell) {
  // Without correct quoting, the spaces would split this name into several arguments and the
  // single quotes would end a quoted string too early.
  WorkDir odd("con espacio y 'comilla'");
  odd.WriteParameters(ParametersPlain({"jperez", "clave1", "", ""}));
  odd.WriteConnections(ConnectionsPlain({{1, "FTP", "A", "a", "1", 21}}));
  odd.WriteConfigIni("jperez");
  ASSERT_EQ(Run({"set", odd.path(), "connection.1.server=b"}), 0) << err.str();
  // Called directly because Run() would insert --key-file, which is not part of this command line.
  std::vector<const char*> argv{"qor", "restore", odd.path().c_str()};
  std::istringstream in;
  out.str("");
  ASSERT_EQ(velmora::qor_tool::RunQorTool(3, argv.data(), in, out, err), 0) << err.str();
  const std::string text = out.str();
  const std::size_t at = text.find("qor restore ");
  ASSERT_NE(at, std::string::npos) << text;
  // The prefix "qor restore " is 12 characters long, so this takes what follows it up to the end
  // of the line: the folder and the entry as printed, quotes included.
  const std::string line = text.substr(at + 12, text.find('\n', at) - at - 12);
  const std::string script = scratch.File("args.sh");
  // printf repeats its format for each argument, so the real shell writes every argument it parsed
  // on a line of its own.
  WriteText(script, "printf '%s\\n' " + line + " > '" + scratch.File("args.txt") + "'\n");
  ASSERT_EQ(std::system(("/bin/sh '" + script + "'").c_str()), 0);
  const std::string args = velmora::testing::ReadText(scratch.File("args.txt"));
  EXPECT_TRUE(args.starts_with(odd.path() + "\n")) << args;
  // Two line ends mean exactly two arguments, the folder and the entry; a badly quoted folder name
  // would give more lines or a first line that differs from the path.
  EXPECT_EQ(std::count(args.begin(), args.end(), '\n'), 2) << args;
}
#endif

}  // namespace
}  // namespace qor_test

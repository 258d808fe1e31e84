// qor copias and qor restaurar, on backups made by real saves of the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "plaintext.h"
#include "qor_tool.h"
#include "store/backup.h"
#include "store/file_key.h"
#include "store/file_state.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"
#include "window/frmMain.h"
#include "window/memory/controls.h"
#include "work_dir.h"

namespace qor_test {
namespace {
namespace fs = std::filesystem;
using velmora::testing::ReadText;
using velmora::testing::ScopedEnvironment;
using velmora::testing::ScratchDirectory;
using velmora::testing::TryReadText;
using velmora::testing::WriteText;
using velmora::window::frmMain;
using velmora::window::MemoryMainView;
using velmora::window::MessageResult;
using velmora::window::testing::ConnectionsPlain;
using velmora::window::testing::kKey;
using velmora::window::testing::ParametersPlain;
using velmora::window::testing::WorkDir;

const char* const kWorkFiles[] = {"Qorconf.cfg", "Qorconex.cfg", "config.ini"};

std::map<std::string, std::string> WorkFiles(const WorkDir& target) {
  std::map<std::string, std::string> files;
  for (const char* name : kWorkFiles) {
    if (auto bytes = TryReadText(target.File(name))) files[name] = *bytes;
  }
  return files;
}

class BackupCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.WriteParameters(ParametersPlain({"jperez", "clave1", "", ""}));
    dir.WriteConnections(ConnectionsPlain({{1, "FTP", "Central", "srv1", "10.0.0.1", 21}}));
    dir.WriteConfigIni("JPEREZ");
  }

  // Loads the directory in a window and saves it with this user, as the
  // operator does; the save keeps a backup first. `beforeGrabar` runs
  // between the load and the save.
  void SaveAs(
      const std::string& user, const std::function<void()>& beforeGrabar = [] {}) {
    MemoryMainView view;
    frmMain form(view, velmora::store::FileKey::FromText(kKey));
    view.Open(form);
    view.QueueFolder(dir.path());
    form.cmdExaminar_Click();
    view.txtUsuario().SetText(user);
    view.txtUsuarioMailqor().SetText(user);
    beforeGrabar();
    ASSERT_TRUE(view.toolbar().Click(1));
    ASSERT_EQ(view.messages().size(), 1U) << view.messages().front().text;
  }

  int Run(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"qor"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    out.str("");
    err.str("");
    return velmora::qor_tool::RunQorTool(static_cast<int>(argv.size()), argv.data(), out, err);
  }

  std::vector<velmora::store::BackupEntry> Entries() const {
    std::vector<velmora::store::BackupEntry> entries;
    EXPECT_TRUE(velmora::store::Backups().List(dir.path(), entries).ok());
    return entries;
  }

  // The undo entry the restore's message names.
  std::string UndoEntry() const {
    std::smatch match;
    const std::string text = out.str();
    if (!std::regex_search(text, match, std::regex("qor restore .* (\\S+)\n"))) return {};
    return match[1];
  }

  ScratchDirectory dataHome;
  ScopedEnvironment dataHomeVariable{velmora::testing::kDataHomeVariable, dataHome.path()};
  WorkDir dir;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(BackupCommandsTest, CopiasListsEachBackupWithItsDateAndFiles) {
  EXPECT_EQ(Run({"copias", dir.path()}), 0);
  EXPECT_EQ(out.str(), "No hay copias de «" + dir.path() + "».\n");

  fs::remove(dir.File("config.ini"));
  SaveAs("primero");  // kept without config.ini, then writes it
  SaveAs("segundo");

  EXPECT_EQ(Run({"copias", dir.path()}), 0) << err.str();
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 2U);
  const std::string text = out.str();
  EXPECT_NE(text.find(velmora::store::Backups().FolderPath(dir.path())), std::string::npos);
  const std::regex line("  (\\S+)  \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d UTC  ([^\n]*)\n");
  std::vector<std::pair<std::string, std::string>> listed;
  for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
    listed.emplace_back((*it)[1], (*it)[2]);
  }
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{
                        {entries[0].name, "Qorconf.cfg, Qorconex.cfg; falta config.ini"},
                        {entries[1].name, "Qorconf.cfg, Qorconex.cfg, config.ini"},
                    }))
      << text;
}

TEST_F(BackupCommandsTest, RestaurarReturnsTheExactBytesAndCanItselfBeUndone) {
  fs::remove(dir.File("config.ini"));
  std::map<std::string, std::string> original;  // as the load left them
  SaveAs("primero", [&] { original = WorkFiles(dir); });
  const auto saved = WorkFiles(dir);
  ASSERT_NE(saved, original);

  ASSERT_EQ(Run({"restaurar", dir.path()}), 0) << err.str();
  // Byte for byte as before the save; the file missing then is gone again.
  EXPECT_EQ(WorkFiles(dir), original);
  EXPECT_FALSE(fs::exists(dir.File("config.ini")));
  const std::string undo = UndoEntry();
  ASSERT_FALSE(undo.empty()) << out.str();
  EXPECT_EQ(Entries().size(), 2U);

#ifdef _WIN32
  const std::string daclBefore = velmora::testing::DaclText(dir.File("Qorconf.cfg"));
  ASSERT_FALSE(daclBefore.empty());
#endif
  ASSERT_EQ(Run({"restaurar", dir.path(), undo}), 0) << err.str();
  EXPECT_EQ(WorkFiles(dir), saved);
  // Restored files keep the bits (on Windows, the DACL) they had.
#ifdef _WIN32
  EXPECT_EQ(velmora::testing::DaclText(dir.File("Qorconf.cfg")), daclBefore);
  // One that was missing comes back owner-only, as its kept copy is.
  EXPECT_TRUE(velmora::testing::IsOwnerOnly(dir.File("config.ini")))
      << velmora::testing::DaclText(dir.File("config.ini"));
#else
  EXPECT_EQ(velmora::testing::PermissionBits(dir.File("Qorconf.cfg")), 0600U);
#endif
  // The window loads the restored directory as it was.
  MemoryMainView view;
  frmMain form(view, velmora::store::FileKey::FromText(kKey));
  view.Open(form);
  view.QueueFolder(dir.path());
  form.cmdExaminar_Click();
  EXPECT_TRUE(view.messages().empty());
  EXPECT_EQ(view.txtUsuario().Text(), "primero");
}

// States in which nothing may be restored; each ends with a clear message,
// exit code 4, and the directory and its backups as they were.
struct RefusedCase {
  const char* name;
  std::function<std::vector<std::string>(const WorkDir&)> prepare;  // returns the arguments
  const char* messagePart;
};

TEST_F(BackupCommandsTest, RestaurarRefusesWhatItCannotDoSafely) {
  SaveAs("primero");
  const std::string entry = Entries().at(0).name;
  const std::string kept = velmora::store::Backups().FolderPath(dir.path()) + "/" + entry;
  const RefusedCase cases[] = {
      {"config.ini is a folder now",
       [](const WorkDir& d) {
         fs::remove(d.File("config.ini"));
         fs::create_directory(d.File("config.ini"));
         return std::vector<std::string>{"restaurar", d.path()};
       },
       "es una carpeta"},
      {"the working directory no longer exists",
       [](const WorkDir& d) {
         fs::rename(d.path(), d.path() + "-movida");
         return std::vector<std::string>{"restaurar", d.path()};
       },
       "no existe"},
      {"no such entry",
       [](const WorkDir& d) {
         return std::vector<std::string>{"restaurar", d.path(), "2001-01-01T000000.000000Z"};
       },
       "No existe la copia"},
      {"a kept file was damaged",
       [kept](const WorkDir& d) {
         std::string bytes = ReadText(kept + "/Qorconf.cfg");
         bytes[bytes.size() / 2] ^= 0x01;
         fs::permissions(kept + "/Qorconf.cfg", fs::perms::owner_all);
         WriteText(kept + "/Qorconf.cfg", bytes);
         return std::vector<std::string>{"restaurar", d.path()};
       },
       "dañada"},
      {"an entry name that leaves the folder",
       [](const WorkDir& d) {
         return std::vector<std::string>{"restaurar", d.path(), "../../../etc"};
       },
       "no es el nombre de una copia"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> args = c.prepare(dir);
    const bool moved = !fs::exists(dir.path());
    const auto before = moved ? std::map<std::string, std::string>{} : dir.Snapshot();
    const std::size_t entries = Entries().size();

    EXPECT_EQ(Run(args), 4);
    EXPECT_NE(err.str().find(c.messagePart), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    if (moved) {
      EXPECT_FALSE(fs::exists(dir.path()));
      fs::rename(dir.path() + "-movida", dir.path());
    } else {
      EXPECT_EQ(dir.Snapshot(), before);
      EXPECT_EQ(Entries().size(), entries);
    }
  }
}

#ifndef _WIN32
// An index is only a file: whatever mode it claims, a restore gives the
// permission bits alone, and never lets group or others write.
TEST_F(BackupCommandsTest, RestaurarGivesOnlyPermissionBitsAndNeverLetsOthersWrite) {
  SaveAs("primero");
  const std::string entry = Entries().at(0).name;
  const std::string index =
      velmora::store::Backups().FolderPath(dir.path()) + "/" + entry + "/copia.txt";
  const std::string noted = ReadText(index);
  struct Case {
    const char* claimed;
    unsigned expected;
  };
  const Case cases[] = {
      {"6777", 0755}, {"0666", 0644}, {"1600", 0600},  {"2775", 0755},
      {"0640", 0640}, {"0600", 0600}, {"77777", 0755},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claimed);
    WriteText(index, std::regex_replace(noted, std::regex("\nQorconf\\.cfg=\\d+ "),
                                        std::string("\nQorconf.cfg=") + c.claimed + " "));
    ASSERT_NE(ReadText(index).find(std::string("\nQorconf.cfg=") + c.claimed + " "),
              std::string::npos);
    ASSERT_EQ(Run({"restaurar", dir.path(), entry}), 0) << err.str();
    EXPECT_EQ(velmora::testing::PermissionBits(dir.File("Qorconf.cfg")), c.expected);
  }
}
#endif

// A restore killed after keeping its copy of the files and putting back one
// of them: the same command again puts back the entry it was restoring, not
// that copy (the half-restored state), and the listing tells the copy apart.
TEST_F(BackupCommandsTest, RestaurarAgainAfterAnInterruptedOneFinishesIt) {
  std::map<std::string, std::string> beforeSecond;
  SaveAs("primero");
  SaveAs("segundo", [&] { beforeSecond = WorkFiles(dir); });
  const auto saved = WorkFiles(dir);
  ASSERT_NE(saved, beforeSecond);
  const std::string restoring = Entries().back().name;

  // What the first run did before it was killed: its copy of the state it
  // replaces, then the first file.
  const velmora::store::Backups backups;
  std::string undo;
  ASSERT_TRUE(backups.Make(velmora::store::WorkFilesState::Read(dir.path()), undo, restoring).ok());
  WriteText(dir.File("Qorconf.cfg"), beforeSecond.at("Qorconf.cfg"));
  ASSERT_NE(WorkFiles(dir), beforeSecond);

  ASSERT_EQ(Run({"restaurar", dir.path()}), 0) << err.str();
  EXPECT_NE(out.str().find(restoring), std::string::npos) << out.str();
  EXPECT_EQ(WorkFiles(dir), beforeSecond);

  ASSERT_EQ(Run({"copias", dir.path()}), 0) << err.str();
  EXPECT_NE(out.str().find(undo + "  "), std::string::npos);
  EXPECT_NE(out.str().find("(antes de restaurar " + restoring + ")"), std::string::npos)
      << out.str();
  // The copy itself is still restored by its name: the saved state again.
  ASSERT_EQ(Run({"restaurar", dir.path(), undo}), 0) << err.str();
  EXPECT_EQ(WorkFiles(dir), saved);
}

// Only copies made by restores left: nothing is chosen for the operator.
TEST_F(BackupCommandsTest, RestaurarWithoutASaveCopyNamesNone) {
  const velmora::store::Backups backups;
  std::string undo;
  ASSERT_TRUE(
      backups
          .Make(velmora::store::WorkFilesState::Read(dir.path()), undo, "2026-01-01T000000.000000Z")
          .ok());
  const auto before = dir.Snapshot();
  EXPECT_EQ(Run({"restaurar", dir.path()}), 4);
  EXPECT_NE(err.str().find("hechas al grabar"), std::string::npos) << err.str();
  EXPECT_EQ(dir.Snapshot(), before);
  EXPECT_EQ(Entries().size(), 1U);
}

TEST_F(BackupCommandsTest, WrongArgumentsAreUsageErrors) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"copias"},
                                             {"copias", "a", "b"},
                                             {"restaurar"},
                                             {"restaurar", "a", "b", "c"},
                                             {"copias", ""}}) {
    EXPECT_EQ(Run(args), 2) << args.size();
    EXPECT_NE(err.str().find("qor backups CARPETA"), std::string::npos);
  }
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.str().find("qor restore CARPETA [COPIA]"), std::string::npos);
}

}  // namespace
}  // namespace qor_test

// Grabar against files that changed on disk since the load, and the backup
// kept before every save.
#include "store/backup.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "platform/data_folder.h"
#include "platform/profile.h"
#include "store/file_state.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"
#include "tests/support/process_state.h"
#include "window/backup_texts.h"
#include "window/texts.h"

namespace velmora::window::testing {
namespace {
namespace fs = std::filesystem;
using store::ChangedFile;
using store::FileChange;
using velmora::testing::Exists;
#ifndef _WIN32
using velmora::testing::PermissionBits;
#endif
using velmora::testing::ReadText;
using velmora::testing::TryReadText;
using velmora::testing::WriteText;

const char* const kWorkFiles[] = {"Qorconf.cfg", "Qorconex.cfg", "config.ini"};

ShownMessage ChangeQuestion(const std::vector<ChangedFile>& changes) {
  return ShownMessage{texts::FilesChangedQuestion(changes), MessageIcon::kQuestion,
                      MessageButtons::kYesNo, texts::kMessageTitle};
}

// Dates a folder back. The mingw runtime cannot set a folder's time (it opens
// folders without FILE_FLAG_BACKUP_SEMANTICS), so Windows goes by the handle.
void SetModifiedTime(const std::string& path, std::chrono::system_clock::time_point when) {
#ifdef _WIN32
  const auto ticks =
      std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count() / 100 +
      116444736000000000LL;
  FILETIME time{static_cast<DWORD>(ticks & 0xffffffff), static_cast<DWORD>(ticks >> 32)};
  HANDLE folder = ::CreateFileW(fs::path(path).wstring().c_str(), FILE_WRITE_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(folder, INVALID_HANDLE_VALUE) << path;
  EXPECT_TRUE(::SetFileTime(folder, nullptr, nullptr, &time)) << path;
  ::CloseHandle(folder);
#else
  fs::last_write_time(path,
                      fs::file_time_type::clock::now() + (when - std::chrono::system_clock::now()));
#endif
}

// The three files' bytes by name; a missing one is absent from the map.
std::map<std::string, std::string> WorkFiles(const WorkDir& target) {
  std::map<std::string, std::string> files;
  for (const char* name : kWorkFiles) {
    if (auto bytes = TryReadText(target.File(name))) files[name] = *bytes;
  }
  return files;
}

class BackupTest : public MainWindowTest {
 protected:
  std::string Folder(const WorkDir& target) const {
    return store::Backups().FolderPath(target.path());
  }
  std::vector<store::BackupEntry> Entries(const WorkDir& target) const {
    std::vector<store::BackupEntry> entries;
    EXPECT_TRUE(store::Backups().List(target.path(), entries).ok());
    return entries;
  }
  // The files kept in an entry, by name, as the directory's files are.
  std::map<std::string, std::string> Kept(const WorkDir& target, const std::string& entry) const {
    std::map<std::string, std::string> files;
    for (const char* name : kWorkFiles) {
      if (auto bytes = TryReadText(Folder(target) + "/" + entry + "/" + name)) {
        files[name] = *bytes;
      }
    }
    return files;
  }
  // Something the window's save changes in every file.
  void EditEverything() {
    SetBoxes("nuevo", "clave9", "", "", "NUEVO");
    ConnectionRow first = view.listView().Row(1);
    first.server = "srv-nuevo";
    view.listView().SetRow(1, first);
  }
  std::string DataFolder() const { return dataHome.path() + "/" + platform::kDataFolderName; }
};

// What another program does to one file after the load.
struct OutsideChange {
  const char* name;
  std::function<void(const WorkDir&)> apply;
  std::vector<ChangedFile> changes;  // what the question must name
};

const std::vector<OutsideChange>& OutsideChanges() {
  static const std::vector<OutsideChange> changes{
      {"nothing changed", [](const WorkDir&) {}, {}},
      // Rewritten with the bytes it had: overwriting it loses nothing.
      {"Qorconf.cfg rewritten with its own bytes",
       [](const WorkDir& d) {
         const std::string bytes = ReadText(d.File("Qorconf.cfg"));
         fs::remove(d.File("Qorconf.cfg"));
         WriteText(d.File("Qorconf.cfg"), bytes);
       },
       {}},
      {"Qorconf.cfg rewritten",
       [](const WorkDir& d) {
         d.WriteParameters(ParametersPlain({"ajeno", "x", "", ""}));
       },
       {{"Qorconf.cfg", FileChange::kModified}}},
      {"Qorconex.cfg rewritten",
       [](const WorkDir& d) {
         d.WriteConnections(ConnectionsPlain({{1, "X", "a", "s", "d", 1}}));
       },
       {{"Qorconex.cfg", FileChange::kModified}}},
      {"config.ini rewritten",
       [](const WorkDir& d) { d.WriteConfigIni("AJENO"); },
       {{"config.ini", FileChange::kModified}}},
      {"config.ini vanished",
       [](const WorkDir& d) { fs::remove(d.File("config.ini")); },
       {{"config.ini", FileChange::kVanished}}},
      {"Qorconex.cfg vanished",
       [](const WorkDir& d) { fs::remove(d.File("Qorconex.cfg")); },
       {{"Qorconex.cfg", FileChange::kVanished}}},
      {"all three changed",
       [](const WorkDir& d) {
         d.WriteParameters(ParametersPlain({"ajeno", "x", "", ""}));
         fs::remove(d.File("Qorconex.cfg"));
         d.WriteConfigIni("AJENO");
       },
       {{"Qorconf.cfg", FileChange::kModified},
        {"Qorconex.cfg", FileChange::kVanished},
        {"config.ini", FileChange::kModified}}},
  };
  return changes;
}

TEST_F(BackupTest, AChangeSinceTheLoadIsAskedAboutAndNoWritesNothing) {
  for (const OutsideChange& c : OutsideChanges()) {
    for (MessageResult answer : {MessageResult::kNo, MessageResult::kYes}) {
      SCOPED_TRACE(std::string(c.name) + (answer == MessageResult::kYes ? ", Yes" : ", No"));
      WorkDir target;
      WriteStandard(target);
      Choose(target.path());
      ASSERT_TRUE(view.messages().empty());
      EditEverything();
      c.apply(target);
      const auto before = target.Snapshot();
      const auto filesBefore = WorkFiles(target);
      const WindowState window = State();
      view.QueueAnswer(answer);

      ASSERT_TRUE(PressGrabar());

      if (c.changes.empty() || answer == MessageResult::kYes) {
        std::vector<ShownMessage> expected;
        if (!c.changes.empty()) expected.push_back(ChangeQuestion(c.changes));
        expected.push_back(Information(texts::kSaveSucceeded));
        EXPECT_EQ(view.messages(), expected);
        EXPECT_EQ(FieldAt(target.Parameters(), kUserOffset, 25), FixedField("nuevo", 25));
        EXPECT_EQ(FieldAt(target.Connections(), kServerOffset, 50), FixedField("srv-nuevo", 50));
        // The backup holds the files exactly as they were just before the save.
        const auto entries = Entries(target);
        ASSERT_EQ(entries.size(), 1U);
        EXPECT_EQ(Kept(target, entries[0].name), filesBefore);
        for (std::size_t i = 0; i < 3; ++i) {
          EXPECT_EQ(entries[0].present[i], filesBefore.contains(kWorkFiles[i])) << kWorkFiles[i];
        }
      } else {
        EXPECT_EQ(view.messages(), std::vector<ShownMessage>{ChangeQuestion(c.changes)});
        EXPECT_EQ(target.Snapshot(), before);
        EXPECT_TRUE(Entries(target).empty());
      }
      // Either way the window stays as it was.
      EXPECT_EQ(State(), window);
      view.ClearMessages();
    }
  }
}

TEST_F(BackupTest, TheQuestionNamesEachFileInPlainSpanish) {
  LoadStandard();
  fs::remove(dir.File("config.ini"));
  dir.WriteParameters(ParametersPlain({"ajeno", "x", "", ""}));
  ASSERT_TRUE(PressGrabar());
  ASSERT_EQ(view.messages().size(), 1U);
  EXPECT_EQ(view.messages()[0].text,
            "Desde que se cargó la ruta de trabajo, otro programa ha cambiado estos archivos:\r\n"
            "    Qorconf.cfg: ha sido modificado.\r\n"
            "    config.ini: ya no existe.\r\n"
            "Si graba ahora, se sobrescribirán con lo que muestra esta ventana (antes se guarda "
            "una copia de seguridad de cómo están). ¿Desea sobrescribirlos?");
}

TEST_F(BackupTest, AfterASaveTheFilesItLeftAreNoChange) {
  LoadStandard();
  ASSERT_TRUE(PressGrabar());
  ASSERT_TRUE(PressGrabar());
  EXPECT_EQ(view.messages(), (std::vector<ShownMessage>{Information(texts::kSaveSucceeded),
                                                        Information(texts::kSaveSucceeded)}));
  EXPECT_EQ(Entries(dir).size(), 2U);
}

// A save that stops at config.ini has written the two record files: the next
// Grabar does not take them for another program's change, and still asks
// about the change that was another program's.
TEST_F(BackupTest, AfterASaveThatStoppedOnlyOthersChangesAreAskedAbout) {
  struct Case {
    const char* name;
    bool changedOutside;
  };
  for (const Case c :
       {Case{"nothing else changed", false}, Case{"config.ini changed by another program", true}}) {
    SCOPED_TRACE(c.name);
    WorkDir target;
    WriteStandard(target);
    Choose(target.path());
    ASSERT_TRUE(view.messages().empty());
    EditEverything();
    if (c.changedOutside) target.WriteConfigIni("AJENO");
    // A line break in the MailQOR user stops the save at config.ini.
    view.txtUsuarioMailqor().SetText("NUEVO\n[Otra]");
    view.QueueAnswer(MessageResult::kYes);                        // the users differ
    if (c.changedOutside) view.QueueAnswer(MessageResult::kYes);  // overwrite config.ini
    ASSERT_TRUE(PressGrabar());
    ASSERT_FALSE(view.messages().empty());
    ASSERT_EQ(view.messages().back(), Information(texts::kSaveMailUserFailed));
    EXPECT_EQ(FieldAt(target.Parameters(), kUserOffset, 25), FixedField("nuevo", 25));
    view.ClearMessages();

    view.txtUsuarioMailqor().SetText("NUEVO");
    ASSERT_TRUE(PressGrabar());  // a question is answered No: nothing queued
    if (c.changedOutside) {
      EXPECT_EQ(view.messages(),
                std::vector<ShownMessage>{ChangeQuestion({{"config.ini", FileChange::kModified}})});
    } else {
      EXPECT_EQ(view.messages(), std::vector<ShownMessage>{Information(texts::kSaveSucceeded)});
    }
    view.ClearMessages();
  }
}

TEST_F(BackupTest, TheSecondOfTwoWindowsSeesTheFirstOnesSaveAndAsks) {
  LoadStandard();
  MemoryMainView otherView;
  frmMain other{otherView, store::FileKey::FromText(kKey)};
  otherView.Open(other);
  otherView.QueueFolder(dir.path());
  other.cmdExaminar_Click();
  ASSERT_TRUE(otherView.messages().empty());

  // The second window's load enciphered both record files anew, so the
  // first window sees them changed too; it is told, and overwrites them.
  SetBoxes("primero", "c1", "", "", "PRIMERO");
  view.QueueAnswer(MessageResult::kYes);
  ASSERT_TRUE(PressGrabar());
  ASSERT_EQ(view.messages(),
            (std::vector<ShownMessage>{ChangeQuestion({{"Qorconf.cfg", FileChange::kModified},
                                                       {"Qorconex.cfg", FileChange::kModified}}),
                                       Information(texts::kSaveSucceeded)}));
  const auto firstSaved = dir.Snapshot();

  otherView.txtUsuario().SetText("segundo");
  otherView.txtUsuarioMailqor().SetText("SEGUNDO");
  ASSERT_TRUE(otherView.toolbar().Click(1));  // answered No: nothing queued
  EXPECT_EQ(otherView.messages(), std::vector<ShownMessage>{ChangeQuestion({
                                      {"Qorconf.cfg", FileChange::kModified},
                                      {"Qorconex.cfg", FileChange::kModified},
                                      {"config.ini", FileChange::kModified},
                                  })});
  EXPECT_EQ(dir.Snapshot(), firstSaved);

  // Loaded again, it shows the first one's save and saves without a question.
  otherView.ClearMessages();
  otherView.QueueFolder(dir.path());
  other.cmdExaminar_Click();
  EXPECT_EQ(otherView.txtUsuario().Text(), "primero");
  ASSERT_TRUE(otherView.toolbar().Click(1));
  EXPECT_EQ(otherView.messages(), std::vector<ShownMessage>{Information(texts::kSaveSucceeded)});
}

TEST_F(BackupTest, EveryLevelOfTheBackupTreeIsOwnerOnly) {
#ifdef _WIN32
  // Made inside a folder whose DACL lets everyone read: nothing inherited.
  velmora::testing::GrantEveryoneRead(dataHome.path());
  LoadStandard();
  ASSERT_TRUE(PressGrabar());
#else
  // Even with nothing masked, and a program folder made open to all before.
  const mode_t savedMask = ::umask(0);
  fs::create_directory(DataFolder());
  ASSERT_EQ(::chmod(DataFolder().c_str(), 0777), 0);
  LoadStandard();
  const bool clicked = PressGrabar();
  ::umask(savedMask);
  ASSERT_TRUE(clicked);
#endif
  const auto entries = Entries(dir);
  ASSERT_EQ(entries.size(), 1U);
  const std::string entry = Folder(dir) + "/" + entries[0].name;
  for (const std::string& folder : {DataFolder(), DataFolder() + "/copias", Folder(dir), entry}) {
#ifdef _WIN32
    EXPECT_TRUE(velmora::testing::IsOwnerOnly(folder))
        << folder << " " << velmora::testing::DaclText(folder);
#else
    EXPECT_EQ(PermissionBits(folder), 0700U) << folder;
#endif
  }
  for (const std::string& file :
       {entry + "/Qorconf.cfg", entry + "/Qorconex.cfg", entry + "/config.ini",
        entry + "/copia.txt", Folder(dir) + "/ruta.txt"}) {
#ifdef _WIN32
    EXPECT_TRUE(velmora::testing::IsOwnerOnly(file))
        << file << " " << velmora::testing::DaclText(file);
#else
    EXPECT_EQ(PermissionBits(file), 0600U) << file;
#endif
  }
  // A person can tell whose backups they are.
  EXPECT_NE(Folder(dir).find("_trabajo-"), std::string::npos) << Folder(dir);
  EXPECT_EQ(ReadText(Folder(dir) + "/ruta.txt"), fs::canonical(dir.path()).string() + "\n");
  // No half-written entry is left behind.
  for (const auto& item : fs::directory_iterator(Folder(dir))) {
    EXPECT_FALSE(item.path().filename().string().starts_with(".")) << item.path();
  }
}

TEST_F(BackupTest, TheTwentyFirstSaveRemovesTheOldestBackup) {
  LoadStandard();
  std::vector<std::string> names;
  for (int save = 1; save <= 21; ++save) {
    SetBoxes("usuario" + std::to_string(save), "c", "", "", "USUARIO" + std::to_string(save));
    ASSERT_TRUE(PressGrabar());
    ASSERT_EQ(view.messages().back(), Information(texts::kSaveSucceeded)) << "save " << save;
    const auto entries = Entries(dir);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(std::min(save, 20))) << "save " << save;
    names.push_back(entries.back().name);
  }
  const auto entries = Entries(dir);
  ASSERT_EQ(entries.size(), 20U);
  // Names are unique and sort in the order the saves ran.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 21U);
  EXPECT_EQ(entries.front().name, names[1]);
  EXPECT_EQ(entries.back().name, names[20]);
  EXPECT_FALSE(Exists(Folder(dir) + "/" + names[0]));
  // The newest one holds the files as the twentieth save left them.
  EXPECT_NE(Kept(dir, names[20]).at("config.ini").find("USUARIO20"), std::string::npos);
}

// The backup folder made unusable before Grabar. The save must stop before
// writing anything, with a message saying why.
struct BrokenBackupCase {
  const char* name;
  std::function<void(const std::string& dataFolder)> breakIt;
  const char* reasonPart;  // in the message
};

TEST_F(BackupTest, WhenNoBackupCanBeMadeNothingIsWritten) {
  velmora::testing::ScratchDirectory elsewhere;
  const std::string outside = elsewhere.path();
  const BrokenBackupCase cases[] = {
      {"copias is a file",
       [](const std::string& data) {
         fs::create_directories(data);
         WriteText(data + "/copias", "no soy una carpeta");
       },
       "no es una carpeta"},
#ifndef _WIN32
      // Links: POSIX only (the mingw runtime and Wine make no symbolic links).
      {"copias is a link to a folder elsewhere",
       [outside](const std::string& data) {
         fs::create_directories(data);
         fs::create_directory_symlink(outside, data + "/copias");
       },
       "enlace simbólico"},
      {"velmora itself is a link",
       [outside](const std::string& data) { fs::create_directory_symlink(outside, data); },
       "enlace simbólico"},
#endif
  };
  for (const BrokenBackupCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkDir target;
    WriteStandard(target);
    fs::remove_all(DataFolder());
    c.breakIt(DataFolder());
    Choose(target.path());
    EditEverything();
    const auto before = target.Snapshot();
    view.ClearMessages();

    ASSERT_TRUE(PressGrabar());

    ASSERT_EQ(view.messages().size(), 1U);
    EXPECT_TRUE(IsFailureMessage(view.messages()[0], texts::kBackupFailedPrefix));
    EXPECT_NE(view.messages()[0].text.find(c.reasonPart), std::string::npos)
        << view.messages()[0].text;
    EXPECT_EQ(target.Snapshot(), before);
    EXPECT_TRUE(fs::is_empty(outside)) << "a link was followed";
    fs::remove_all(DataFolder());
  }
}

#ifndef _WIN32
// chmod and RLIMIT_FSIZE: POSIX only (Windows has neither mode bits nor a
// file size limit of the process).
TEST_F(BackupTest, AReadOnlyBackupFolderStopsTheSave) {
  const velmora::testing::PermissionBitsObeyed obeyed;
  if (!obeyed.active()) GTEST_SKIP() << "root's override of permission bits could not be dropped";
  LoadStandard();
  ASSERT_TRUE(PressGrabar());
  view.ClearMessages();
  ASSERT_EQ(::chmod(Folder(dir).c_str(), 0500), 0);
  EditEverything();
  const auto before = dir.Snapshot();
  ASSERT_TRUE(PressGrabar());
  ::chmod(Folder(dir).c_str(), 0700);
  ASSERT_EQ(view.messages().size(), 1U);
  EXPECT_TRUE(IsFailureMessage(view.messages()[0], texts::kBackupFailedPrefix));
  EXPECT_NE(view.messages()[0].text.find("permiso denegado"), std::string::npos);
  EXPECT_EQ(dir.Snapshot(), before);
}

TEST_F(BackupTest, ABackupThatCannotBeWrittenWholeStopsTheSaveAndLeavesNoHalfEntry) {
  LoadStandard();
  ASSERT_TRUE(PressGrabar());
  view.ClearMessages();
  EditEverything();
  const auto before = dir.Snapshot();
  // A write beyond this size fails (EFBIG), as on a full disk: the
  // parameters file, 1298 bytes plain, is larger enciphered.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool clicked = PressGrabar();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  ASSERT_TRUE(clicked);
  ASSERT_EQ(view.messages().size(), 1U);
  EXPECT_TRUE(IsFailureMessage(view.messages()[0], texts::kBackupFailedPrefix));
  EXPECT_NE(view.messages()[0].text.find("demasiado grande"), std::string::npos)
      << view.messages()[0].text;
  EXPECT_EQ(dir.Snapshot(), before);
  EXPECT_EQ(Entries(dir).size(), 1U);
  for (const auto& item : fs::directory_iterator(Folder(dir))) {
    EXPECT_FALSE(item.path().filename().string().starts_with(".")) << item.path();
  }
}

#endif

TEST_F(BackupTest, AWorkFileThatIsNoLongerAFileIsAskedAboutAndThenRefused) {
  LoadStandard();
  fs::remove(dir.File("Qorconex.cfg"));
  fs::create_directory(dir.File("Qorconex.cfg"));
  const auto before = dir.Snapshot();
  view.QueueAnswer(MessageResult::kYes);
  ASSERT_TRUE(PressGrabar());
  ASSERT_EQ(view.messages().size(), 2U);
  EXPECT_EQ(view.messages()[0], ChangeQuestion({{"Qorconex.cfg", FileChange::kNotAFile}}));
  EXPECT_TRUE(IsFailureMessage(view.messages()[1], texts::kBackupFailedPrefix));
  EXPECT_NE(view.messages()[1].text.find("«" + dir.File("Qorconex.cfg") + "» es una carpeta"),
            std::string::npos)
      << view.messages()[1].text;
  EXPECT_EQ(dir.Snapshot(), before);
}

#ifndef _WIN32
// No Windows run: the backups' Windows code refuses reparse points too, but
// none can be planted under Wine (its CreateSymbolicLinkW reports success and
// makes nothing, and a Linux link shows through as its target).
TEST_F(BackupTest, ALinkPlantedAmongTheBackupsIsNeverFollowed) {
  LoadStandard();
  ASSERT_TRUE(PressGrabar());
  // A link with an entry's name, older than every real one, to a folder of
  // someone else's: no entry of ours, so pruning neither counts it nor
  // removes what it leads to.
  velmora::testing::ScratchDirectory elsewhere;
  WriteText(elsewhere.File("valioso"), "no tocar");
  fs::create_directory_symlink(elsewhere.path(), Folder(dir) + "/2000-01-01T000000.000000Z");
  for (int save = 0; save < 21; ++save) ASSERT_TRUE(PressGrabar());
  EXPECT_EQ(ReadText(elsewhere.File("valioso")), "no tocar");
  EXPECT_EQ(Entries(dir).size(), 20U);
}
#endif

TEST_F(BackupTest, AHalfWrittenEntryIsRemovedOnceItIsOldAndOnlyThen) {
  LoadStandard();
  ASSERT_TRUE(PressGrabar());
  // Left by a process that died an hour and a half ago, and one being written now.
  const std::string old = Folder(dir) + "/.nueva-2000-01-01T000000.000000Z";
  const std::string young = Folder(dir) + "/.nueva-2999-01-01T000000.000000Z";
  for (const std::string& entry : {old, young}) {
    fs::create_directory(entry);
    WriteText(entry + "/Qorconf.cfg", "a medias");
  }
  SetModifiedTime(old, std::chrono::system_clock::now() - std::chrono::minutes(90));
  ASSERT_TRUE(PressGrabar());
  EXPECT_FALSE(Exists(old));
  EXPECT_TRUE(Exists(young + "/Qorconf.cfg"));
  EXPECT_EQ(Entries(dir).size(), 2U);
}

}  // namespace
}  // namespace velmora::window::testing

// A backup must survive a power cut from the moment the save starts writing:
// every kept file's content is on disk before the entry that holds them is
// synced, and the entry is synced before it is named, after which the folder
// that names it is synced. Otherwise a cut could leave a named entry whose
// files are empty, and a save that then overwrote the working files would
// have no way back.
//
// POSIX only: the order is read from the log of the program's own fsync()
// calls (tests/support/fsync_log), and Windows has no call that syncs a
// folder.

#include <gtest/gtest.h>

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "store/backup.h"
#include "store/file_state.h"
#include "tests/support/file_contents.h"
#include "tests/support/fsync_log.h"
#include "tests/support/hostile_neighbour.h"
#include "tests/support/scratch_directory.h"

namespace {

// What a folder held when it was synced, by its inode.
struct FolderSync {
  ino_t inode = 0;
  std::set<std::string> names;
};

std::mutex folderSyncsMutex;
std::vector<FolderSync> folderSyncs;

void NoteFolderSync(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode)) return;
  char path[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
  if (length <= 0) return;
  FolderSync sync{status.st_ino, {}};
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::string(path, static_cast<std::size_t>(length)), error)) {
    sync.names.insert(entry.path().filename().string());
  }
  const std::lock_guard<std::mutex> lock(folderSyncsMutex);
  folderSyncs.push_back(std::move(sync));
}

// In a child that simulates a crash: the number of the fsync() call at which
// the process dies, before that call is made; 0 for never.
int crashAtFsync = 0;
int fsyncCalls = 0;
constexpr int kCrashedCode = 42;

}  // namespace

// Stands in for the C library's in this test program: logged, then made.
extern "C" int fsync(int fd) {
  if (crashAtFsync != 0 && ++fsyncCalls == crashAtFsync) ::_exit(kCrashedCode);
  velmora::testing::RecordFsync(fd);
  NoteFolderSync(fd);
  return velmora::testing::SystemFsync(fd);
}

namespace velmora::store {
namespace {

using velmora::testing::FsyncCall;
using velmora::testing::FsyncLog;

ino_t InodeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_ino;
}

// The place of the first sync of `inode` in the log, or the log's size.
std::size_t FirstSyncOf(const std::vector<FsyncCall>& log, ino_t inode, bool folder) {
  const auto found = std::find_if(log.begin(), log.end(), [&](const FsyncCall& call) {
    return call.inode == inode && call.folder == folder;
  });
  return static_cast<std::size_t>(found - log.begin());
}

TEST(BackupDurabilityTest, FilesThenTheEntryThenTheFolderNamingIt) {
  for (const bool withConfig : {true, false}) {
    SCOPED_TRACE(withConfig ? "three files" : "config.ini missing");
    velmora::testing::ScratchDirectory scratch;
    const std::string workDir = scratch.File("trabajo");
    std::filesystem::create_directory(workDir);
    velmora::testing::WriteText(workDir + "/Qorconf.cfg", std::string(1400, 'p'));
    velmora::testing::WriteText(workDir + "/Qorconex.cfg", std::string(700, 'c'));
    if (withConfig) velmora::testing::WriteText(workDir + "/config.ini", "[Config]\r\n");
    const Backups backups(scratch.File("datos"));
    // The first backup also creates the folders; the one looked at is a later one.
    std::string entryName;
    ASSERT_TRUE(backups.Make(WorkFilesState::Read(workDir), entryName).ok());

    velmora::testing::ClearFsyncLog();
    {
      const std::lock_guard<std::mutex> lock(folderSyncsMutex);
      folderSyncs.clear();
    }
    ASSERT_TRUE(backups.Make(WorkFilesState::Read(workDir), entryName).ok());
    ASSERT_FALSE(entryName.empty());
    const std::vector<FsyncCall> log = FsyncLog();

    const std::string folder = backups.FolderPath(workDir);
    const std::string entry = folder + "/" + entryName;
    const std::size_t entrySync = FirstSyncOf(log, InodeOf(entry), true);
    ASSERT_LT(entrySync, log.size()) << "the entry itself is synced";
    std::vector<std::string> kept = {"Qorconf.cfg", "Qorconex.cfg", kBackupIndexName};
    if (withConfig) kept.push_back("config.ini");
    for (const std::string& name : kept) {
      EXPECT_LT(FirstSyncOf(log, InodeOf(entry + "/" + name), false), entrySync)
          << name << " is on disk before its entry is synced";
    }

    // The folder's sync that counts is one made once the entry has its name.
    const ino_t folderInode = InodeOf(folder);
    bool namedAndSynced = false;
    {
      const std::lock_guard<std::mutex> lock(folderSyncsMutex);
      for (const FolderSync& sync : folderSyncs) {
        if (sync.inode == folderInode && sync.names.count(entryName) != 0) namedAndSynced = true;
      }
    }
    EXPECT_TRUE(namedAndSynced) << "the folder is synced after the entry is named";
    const auto folderSyncAfterEntry = std::find_if(
        log.begin() + static_cast<std::ptrdiff_t>(entrySync), log.end(),
        [&](const FsyncCall& call) { return call.folder && call.inode == folderInode; });
    EXPECT_NE(folderSyncAfterEntry, log.end()) << "and that comes after the entry's own sync";
  }
}

// The first backup of a directory creates its folder and the folder's path
// record, ruta.txt. A kill at any step of it, at each sync or in the middle
// of a write, must leave a state from which the next save's backup is made
// (and holds the files as they are), and the listing works.
class FirstBackupKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(workDir_);
    velmora::testing::WriteText(workDir_ + "/Qorconf.cfg", std::string(1400, 'p'));
    velmora::testing::WriteText(workDir_ + "/Qorconex.cfg", std::string(700, 'c'));
    velmora::testing::WriteText(workDir_ + "/config.ini", "[Config]\r\nusuario=ana\r\n");
  }

  // What a save needs after the kill: a new backup holding the files.
  void ExpectTheNextBackupMade(const Backups& backups) const {
    const WorkFilesState state = WorkFilesState::Read(workDir_);
    std::string entryName;
    const platform::Result made = backups.Make(state, entryName);
    ASSERT_TRUE(made.ok()) << made.reason();
    std::array<KeptFile, kWorkFileCount> kept{};
    const platform::Result read = backups.Read(workDir_, entryName, kept);
    ASSERT_TRUE(read.ok()) << read.reason();
    for (std::size_t i = 0; i < kWorkFileCount; ++i) {
      EXPECT_TRUE(kept[i].present) << kWorkFileNames[i];
      EXPECT_EQ(kept[i].bytes, state.file(i).bytes) << kWorkFileNames[i];
    }
    std::vector<BackupEntry> entries;
    const platform::Result listed = backups.List(workDir_, entries);
    ASSERT_TRUE(listed.ok()) << listed.reason();
    EXPECT_FALSE(entries.empty());
    EXPECT_EQ(velmora::testing::ReadText(backups.FolderPath(workDir_) + "/" + kBackupPathName),
              Backups::CanonicalWorkDir(workDir_) + "\n");
  }

  velmora::testing::ScratchDirectory scratch_;
  const std::string workDir_ = scratch_.File("trabajo");
};

TEST_F(FirstBackupKillTest, AKillAtAnySyncLeavesTheNextBackupPossible) {
  bool finished = false;
  for (int crashAt = 1; !finished && crashAt < 100; ++crashAt) {
    SCOPED_TRACE("killed at sync " + std::to_string(crashAt));
    const Backups backups(scratch_.File("datos-" + std::to_string(crashAt)));
    const std::optional<int> code = velmora::testing::RunWithin(20, [&] {
      crashAtFsync = crashAt;
      std::string entryName;
      return backups.Make(WorkFilesState::Read(workDir_), entryName).ok();
    });
    ASSERT_TRUE(code.has_value());
    // Past the last sync the backup ran to its end.
    finished = *code != kCrashedCode;
    if (finished) {
      EXPECT_EQ(*code, 0);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTheNextBackupMade(backups));
  }
  EXPECT_TRUE(finished);
}

// Killed by the system on writing past a given size: at 0 bytes that is the
// first byte of the path record, a little further its middle, then the first
// kept file.
TEST_F(FirstBackupKillTest, AKillInTheMiddleOfAWriteLeavesTheNextBackupPossible) {
  for (const std::size_t limit :
       {std::size_t{0}, std::size_t{1}, std::size_t{8}, workDir_.size(), std::size_t{1000}}) {
    SCOPED_TRACE("killed past " + std::to_string(limit) + " bytes");
    const Backups backups(scratch_.File("datos-" + std::to_string(limit)));
    ASSERT_TRUE(velmora::testing::KilledWhenWritingPast(limit, [&] {
      std::string entryName;
      static_cast<void>(backups.Make(WorkFilesState::Read(workDir_), entryName));
    }));
    ASSERT_NO_FATAL_FAILURE(ExpectTheNextBackupMade(backups));
  }
}

// What a kill could leave of a path record written in place, as earlier
// versions wrote it: an empty one, or one cut short. Each is mended by the
// next backup and read past by the listing; a whole record of another
// directory is still a mismatch, and is left alone.
TEST_F(FirstBackupKillTest, AnEmptyOrCutRecordIsMendedAndAWholeOtherOneRefused) {
  const std::string canonical = Backups::CanonicalWorkDir(workDir_);
  struct Case {
    const char* name;
    std::string record;
    bool mended;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"cut in the middle", canonical.substr(0, canonical.size() / 2), true},
      {"cut before its line break", canonical, true},
      {"another directory's", "/otra/carpeta\n", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Backups backups(scratch_.File("datos-" + std::to_string(++n)));
    std::string entryName;
    ASSERT_TRUE(backups.Make(WorkFilesState::Read(workDir_), entryName).ok());
    const std::string record = backups.FolderPath(workDir_) + "/" + kBackupPathName;
    std::filesystem::remove(record);
    velmora::testing::WriteText(record, c.record);

    std::vector<BackupEntry> entries;
    EXPECT_EQ(backups.List(workDir_, entries).ok(), c.mended);
    if (c.mended) {
      EXPECT_EQ(entries.size(), 1U);
      ASSERT_NO_FATAL_FAILURE(ExpectTheNextBackupMade(backups));
    } else {
      const platform::Result made = backups.Make(WorkFilesState::Read(workDir_), entryName);
      EXPECT_FALSE(made.ok());
      EXPECT_NE(made.reason().find("guarda las de otra carpeta de trabajo"), std::string::npos)
          << made.reason();
      EXPECT_EQ(velmora::testing::ReadText(record), c.record);
    }
  }
}

}  // namespace
}  // namespace velmora::store

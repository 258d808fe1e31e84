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
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "store/backup.h"
#include "store/file_state.h"
#include "tests/support/file_contents.h"
#include "tests/support/fsync_log.h"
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

}  // namespace

// Stands in for the C library's in this test program: logged, then made.
extern "C" int fsync(int fd) {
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

}  // namespace
}  // namespace velmora::store

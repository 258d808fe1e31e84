// A replacement makes its work durable in the one order that survives a power
// cut: the new file's content, then the folder that now names it. The write
// of config.ini leaves the folder to its caller, who flushes it once for all
// the files of a save.
//
// POSIX only: the order is read from the log of the program's own fsync()
// calls (tests/support/fsync_log).

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/profile.h"
#include "tests/support/file_contents.h"
#include "tests/support/fsync_log.h"
#include "tests/support/scratch_directory.h"

// Stands in for the C library's in this test program: logged, then made.
extern "C" int fsync(int fd) {
  velmora::testing::RecordFsync(fd);
  return velmora::testing::SystemFsync(fd);
}

namespace velmora::platform {
namespace {

using velmora::testing::FsyncLog;

TEST(DurabilityTest, TheReplacementSyncsTheFileThenItsFolder) {
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "replacing a file" : "creating one");
    velmora::testing::ScratchDirectory dir;
    const std::string path = dir.File("config.ini");
    if (existed) velmora::testing::WriteText(path, "old");
    velmora::testing::ClearFsyncLog();
    ASSERT_TRUE(ReplaceFileContents(path, "new").ok());

    struct stat file {};
    struct stat folder {};
    ASSERT_EQ(::stat(path.c_str(), &file), 0);
    ASSERT_EQ(::stat(dir.path().c_str(), &folder), 0);
    const std::vector<velmora::testing::FsyncCall> log = FsyncLog();
    ASSERT_EQ(log.size(), 2U);
    EXPECT_FALSE(log[0].folder);
    EXPECT_EQ(log[0].inode, file.st_ino) << "the file in place is the one synced";
    EXPECT_TRUE(log[1].folder);
    EXPECT_EQ(log[1].inode, folder.st_ino);
  }
}

TEST(DurabilityTest, TheProfileWriteFlushesTheFileBeforeItsNameAndLeavesTheFolder) {
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "replacing a file" : "creating one");
    velmora::testing::ScratchDirectory dir;
    const std::string path = dir.File("config.ini");
    struct stat old {};
    if (existed) {
      velmora::testing::WriteText(path, "[Config]\r\nusuario=ana\r\n");
      ASSERT_EQ(::stat(path.c_str(), &old), 0);
    }
    velmora::testing::ClearFsyncLog();
    ASSERT_TRUE(ProfileWrite("Config", "usuario", "eva", path));

    struct stat file {};
    ASSERT_EQ(::stat(path.c_str(), &file), 0);
    const std::vector<velmora::testing::FsyncCall> log = FsyncLog();
    ASSERT_EQ(log.size(), 1U);
    EXPECT_FALSE(log[0].folder);
    EXPECT_EQ(log[0].inode, file.st_ino);
    if (existed) {
      EXPECT_NE(old.st_ino, file.st_ino) << "a new file, flushed before it replaced the old one";
    }

    velmora::testing::ClearFsyncLog();
    FlushFolder(dir.path());
    struct stat folder {};
    ASSERT_EQ(::stat(dir.path().c_str(), &folder), 0);
    const std::vector<velmora::testing::FsyncCall> folderLog = FsyncLog();
    ASSERT_EQ(folderLog.size(), 1U);
    EXPECT_TRUE(folderLog[0].folder);
    EXPECT_EQ(folderLog[0].inode, folder.st_ino);
  }
}

// A file another program wrote is flushed by its name; what is not a regular
// file there is refused, never waited on nor followed.
TEST(DurabilityTest, FlushFileFlushesARegularFileAndRefusesAnythingElse) {
  velmora::testing::ScratchDirectory dir;
  const std::string file = dir.File("Qorconf.cfg");
  velmora::testing::WriteText(file, "enciphered");
  velmora::testing::ClearFsyncLog();
  ASSERT_TRUE(FlushFile(file).ok());
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  ASSERT_EQ(FsyncLog().size(), 1U);
  EXPECT_EQ(FsyncLog()[0].inode, status.st_ino);

  const std::string link = dir.File("link");
  ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& other : {link, fifo, dir.path(), dir.File("missing")}) {
    SCOPED_TRACE(other);
    velmora::testing::ClearFsyncLog();
    const Result flushed = FlushFile(other);
    EXPECT_FALSE(flushed.ok());
    EXPECT_FALSE(flushed.reason().empty());
    EXPECT_TRUE(FsyncLog().empty());
  }
}

}  // namespace
}  // namespace velmora::platform

// The replacement of config.ini makes its work durable in the one order that
// survives a power cut: the new file's content, then the folder that now
// names it.
//
// POSIX only: the order is read from the log of the program's own fsync()
// calls (tests/support/fsync_log), and Windows has no call that syncs a
// folder.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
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

}  // namespace
}  // namespace velmora::platform

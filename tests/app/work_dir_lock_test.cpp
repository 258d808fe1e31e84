// The lock that keeps a second qor set off a working directory: held once
// per folder, whatever the spelling of its path, and free again when dropped.
#include "platform/work_dir_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_directory.h"

namespace qor_test {
namespace {

using velmora::platform::WorkDirLock;
using velmora::testing::ScratchDirectory;

TEST(WorkDirLockTest, OneHolderPerFolderWhateverThePathsSpelling) {
  ScratchDirectory folder;
  ScratchDirectory other;
#ifdef _WIN32
  const std::string spelled = folder.path() + "\\";
#else
  const std::string spelled = folder.path() + "/.";
#endif
  bool held = true;
  WorkDirLock second;
  {
    WorkDirLock first;
    ASSERT_TRUE(first.TryLock(folder.path(), held).ok());
    EXPECT_FALSE(held);

    EXPECT_FALSE(second.TryLock(spelled, held).ok());
    EXPECT_TRUE(held);
    // Another folder is another lock.
    WorkDirLock elsewhere;
    EXPECT_TRUE(elsewhere.TryLock(other.path(), held).ok());
  }
  EXPECT_TRUE(second.TryLock(spelled, held).ok());
}

TEST(WorkDirLockTest, AMissingFolderIsAFailureNotAHeldLock) {
  ScratchDirectory folder;
  bool held = true;
  WorkDirLock lock;
  EXPECT_FALSE(lock.TryLock(folder.File("no-existe"), held).ok());
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace qor_test

// Both cipher calls make their output durable in the one order that survives
// a power cut: the new file's content, then the folder that now names it.
//
// POSIX only: the order is read from the log of the program's own fsync()
// calls (tests/support/fsync_log), and Windows has no call that syncs a
// folder.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <tuple>
#include <vector>

#include "qor/qor.h"
#include "sealed_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/fsync_log.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

// Stands in for the C library's in this test program, the cipher library's
// calls included: logged, then made.
extern "C" int fsync(int fd) {
  velmora::testing::RecordFsync(fd);
  return velmora::testing::SystemFsync(fd);
}

namespace qor_test {
namespace {

using velmora::testing::FsyncLog;
using velmora::testing::kTestKey;

TEST(DurabilityTest, EachCallSyncsItsOutputThenTheFolder) {
  velmora::testing::ScratchDirectory folder;
  const std::string plain = folder.File("plain");
  velmora::testing::WriteText(plain, "the plaintext");
  const std::string sealed = SealFile(folder, "sealed", "the plaintext", kTestKey);
  for (const auto& [name, call, source] : {std::tuple{"EncryptFile", &EncryptFile, plain},
                                           std::tuple{"DecryptFile", &DecryptFile, sealed}}) {
    for (const bool existed : {true, false}) {
      SCOPED_TRACE(std::string(name) + (existed ? " over an old file" : " to a new file"));
      const std::string out = folder.File(std::string("out of ") + name);
      if (existed) {
        velmora::testing::WriteText(out, "old");
      } else {
        ::unlink(out.c_str());
      }
      velmora::testing::ClearFsyncLog();
      ASSERT_NE(call(source.c_str(), out.c_str(), kTestKey), 0);

      struct stat file {};
      struct stat dir {};
      ASSERT_EQ(::stat(out.c_str(), &file), 0);
      ASSERT_EQ(::stat(folder.path().c_str(), &dir), 0);
      const std::vector<velmora::testing::FsyncCall> log = FsyncLog();
      ASSERT_EQ(log.size(), 2U);
      EXPECT_FALSE(log[0].folder);
      EXPECT_EQ(log[0].inode, file.st_ino) << "the file in place is the one synced";
      EXPECT_TRUE(log[1].folder);
      EXPECT_EQ(log[1].inode, dir.st_ino);
    }
  }
}

}  // namespace
}  // namespace qor_test

// EncryptFile leaves the old enciphered file or the new one after a power
// cut: the new content is on disk before it takes the name. Nothing else is
// flushed: the deciphered plaintext is a temporary its caller deletes, and
// the folder is the caller's to flush, once for all it replaces there.
//
// POSIX only: the order is read from the log of the program's own fsync()
// calls (tests/support/fsync_log).

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "qor/qor.h"
#include "sealed_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/fsync_log.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace {

// The destination being written, and the inodes its name held at each flush
// (0: no file by that name yet). Other tests of the program flush from
// several threads at once.
std::mutex watchMutex;
std::string watchedName;
std::vector<ino_t> namedAtFlush;

void Watch(const std::string& name) {
  const std::lock_guard<std::mutex> lock(watchMutex);
  watchedName = name;
  namedAtFlush.clear();
}

std::vector<ino_t> NamedAtFlush() {
  const std::lock_guard<std::mutex> lock(watchMutex);
  return namedAtFlush;
}

}  // namespace

// Stands in for the C library's in this test program, the cipher library's
// calls included: noted, logged, then made.
extern "C" int fsync(int fd) {
  {
    const std::lock_guard<std::mutex> lock(watchMutex);
    struct stat named {};
    namedAtFlush.push_back(::stat(watchedName.c_str(), &named) == 0 ? named.st_ino : 0);
  }
  velmora::testing::RecordFsync(fd);
  return velmora::testing::SystemFsync(fd);
}

namespace qor_test {
namespace {

using velmora::testing::FsyncLog;
using velmora::testing::kTestKey;

TEST(DurabilityTest, OnlyTheEncipheredFileIsFlushedAndBeforeItHasTheName) {
  velmora::testing::ScratchDirectory folder;
  const std::string plain = folder.File("plain");
  velmora::testing::WriteText(plain, "the plaintext");
  const std::string sealed = SealFile(folder, "sealed", "the plaintext", kTestKey);
  for (const auto& [name, call, source, flushes] :
       {std::tuple{"EncryptFile", &EncryptFile, plain, 1U},
        std::tuple{"DecryptFile", &DecryptFile, sealed, 0U}}) {
    for (const bool existed : {true, false}) {
      SCOPED_TRACE(std::string(name) + (existed ? " over an old file" : " to a new file"));
      const std::string out = folder.File(std::string("out of ") + name);
      if (existed) {
        velmora::testing::WriteText(out, "old");
      } else {
        ::unlink(out.c_str());
      }
      Watch(out);
      velmora::testing::ClearFsyncLog();
      ASSERT_NE(call(source.c_str(), out.c_str(), kTestKey), 0);

      struct stat file {};
      ASSERT_EQ(::stat(out.c_str(), &file), 0);
      const std::vector<velmora::testing::FsyncCall> log = FsyncLog();
      ASSERT_EQ(log.size(), flushes);
      if (flushes == 0) continue;
      EXPECT_FALSE(log[0].folder);
      EXPECT_EQ(log[0].inode, file.st_ino) << "the file in place is the one flushed";
      const std::vector<ino_t> named = NamedAtFlush();
      ASSERT_EQ(named.size(), 1U);
      EXPECT_NE(named[0], file.st_ino) << "before it has the name";
    }
  }
}

}  // namespace
}  // namespace qor_test

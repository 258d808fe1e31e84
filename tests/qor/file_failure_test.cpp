// Both calls against bad arguments and unusable files: each fails and leaves
// the folder exactly as it was.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "arbitrary_bytes.h"
#include "folder_snapshot.h"
#include "qor/qor.h"
#include "size_limits.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace qor_test {
namespace {

using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

using velmora::testing::kTestKey;

using CipherCall = int(QOR_CALL*)(const char*, const char*, const char*);

// One of the two calls, with what a valid source for it looks like.
struct Operation {
  const char* name;
  CipherCall call;
  // Largest source size the call accepts; the oversized case makes a file one byte longer.
  std::size_t sizeLimit;
  // When true, SetUp enciphers the source first, so that DecryptFile has something it could open.
  bool sealedSource;
};

void PrintTo(const Operation& operation, std::ostream* out) { *out << operation.name; }

const Operation kEncrypt{"EncryptFile", &EncryptFile, qor::kMaxPlaintextSize, false};
const Operation kDecrypt{"DecryptFile", &DecryptFile, qor::kMaxCiphertextSize, true};

// Runs each test once for EncryptFile and once for DecryptFile. The source is usable by the call
// under test, so a failure comes from what the test spoils and not from the source.
class FileFailureTest : public ::testing::TestWithParam<Operation> {
 protected:
  void SetUp() override {
    source_ = folder_.File("source");
    WriteText(source_, ArbitraryBytes(8190, 20));
    if (GetParam().sealedSource) {
      // Enciphers in place, with one path as source and destination. A fatal failure here makes
      // GoogleTest skip the test body.
      ASSERT_NE(EncryptFile(source_.c_str(), source_.c_str(), kTestKey), 0);
    }
  }

  int Call(const char* source, const char* destination, const char* key = kTestKey) const {
    return GetParam().call(source, destination, key);
  }

  ScratchDirectory folder_;
  std::string source_;
};

TEST_P(FileFailureTest, RefusesMissingArguments) {
  const std::string out = folder_.File("out");
  struct Case {
    const char* name;
    const char* source;
    const char* destination;
    const char* key;
  };
  // The rows hold raw pointers into out and source_, so neither string may change while the table
  // is in use. Each row spoils a single argument.
  const Case cases[] = {
      {"no source", nullptr, out.c_str(), kTestKey},
      {"no destination", source_.c_str(), nullptr, kTestKey},
      {"no key", source_.c_str(), out.c_str(), nullptr},
      {"empty key", source_.c_str(), out.c_str(), ""},
      {"empty source path", "", out.c_str(), kTestKey},
      {"empty destination path", source_.c_str(), "", kTestKey},
  };
  // One snapshot serves all rows, because no row may change the folder.
  const FolderSnapshot before = Snapshot(folder_.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Call(c.source, c.destination, c.key), 0);
    EXPECT_EQ(Snapshot(folder_.path()), before);
  }
}

TEST_P(FileFailureTest, RefusesUnusablePaths) {
  struct Case {
    const char* name;
    // Prepares the folder; returns {source, destination}.
    std::function<std::pair<std::string, std::string>()> arrange;
  };
  // Shared by two rows. create_directory() reports no error when the folder already exists, so the
  // second row can ask for it again.
  const std::string dir = folder_.File("folder");
  const Case cases[] = {
      {"missing source",
       [&] {
         return std::pair{folder_.File("missing"), folder_.File("out")};
       }},
      {"source is a folder",
       [&] {
         std::filesystem::create_directory(dir);
         return std::pair{dir, folder_.File("out")};
       }},
      {"destination folder missing",
       [&] {
         return std::pair{source_, folder_.File("missing/out")};
       }},
      {"destination under a regular file",
       [&] {
         // source_ is a regular file, so no entry can exist beneath it.
         return std::pair{source_, source_ + "/out"};
       }},
      {"destination names a folder",
       [&] {
         return std::pair{source_, folder_.File("missing/")};
       }},
      {"destination is a folder",
       [&] {
         std::filesystem::create_directory(dir);
         // Gives the folder content, so the snapshot would show it being emptied or replaced.
         WriteText(dir + "/kept", "kept");
         return std::pair{source_, dir};
       }},
      {"oversized source",
       [&] {
         const std::string big = folder_.File("big");
         WriteText(big, "");
#ifdef _WIN32
         std::filesystem::resize_file(big, GetParam().sizeLimit + 1);
#else
         // Sets the length without writing the bytes, which read back as zeros. With a sizeLimit
         // of 100 the file would be 101 bytes long.
         EXPECT_EQ(::truncate(big.c_str(), static_cast<off_t>(GetParam().sizeLimit + 1)), 0);
#endif
         return std::pair{big, folder_.File("out")};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [source, destination] = c.arrange();
    // Taken after arrange(), so the files it prepares count as the starting state and only changes
    // made by the call show. What earlier rows prepared stays in the folder.
    const FolderSnapshot before = Snapshot(folder_.path());
    EXPECT_EQ(Call(source.c_str(), destination.c_str()), 0);
    EXPECT_EQ(Snapshot(folder_.path()), before);
  }
}

#ifndef _WIN32
// A write that fails half way, as on a full disk: the temporary file goes,
// the old destination stays. (The file size limit that stands in for the
// full disk is POSIX only.)
TEST_P(FileFailureTest, FailedWriteLeavesTheOldDestination) {
  const std::string out = folder_.File("out");
  WriteText(out, "the previous content");
  const FolderSnapshot before = Snapshot(folder_.path());

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. Once it is ignored, the
  // write fails with EFBIG and the call gets to handle the error.
  const auto savedSignal = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit drops, so it can be raised again without privilege. Both outputs carry
  // 8190 bytes of content, so they cross 4096 part of the way through.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked later, because the limit holds for the whole process and must
  // be lifted before a failure message or anything else is written.
  const int result = Call(source_.c_str(), out.c_str());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, savedSignal);

  EXPECT_EQ(result, 0);
  EXPECT_EQ(Snapshot(folder_.path()), before);
}
#endif

INSTANTIATE_TEST_SUITE_P(BothCalls, FileFailureTest, ::testing::Values(kEncrypt, kDecrypt),
                         [](const ::testing::TestParamInfo<Operation>& call) {
                           // Used as part of the test name, so an operation's name may hold only
                           // letters, digits and underscores.
                           return std::string(call.param.name);
                         });

}  // namespace
}  // namespace qor_test

// The no-follow read of a working file: what a cycle may put back is only
// ever the bytes of the regular file at the name itself.

#include "platform/cipher_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"

namespace velmora::platform {
namespace {

using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

// Keeps the three things a read reports side by side, so one table row can state them all. In an
// expected row, reasonPart is a fragment to find, not the whole text.
struct Outcome {
  bool ok;
  ReadFailure failure;
  std::string reasonPart;
};

// Folds the out parameter and the Result into one Outcome. The default limit of 1024 is far above
// the small fixtures, so size plays no part unless a test passes its own.
Outcome Read(const std::string& path, std::string& contents, std::size_t limit = 1024) {
  ReadFailure failure = ReadFailure::kNone;
  const Result read = ReadRegularFileNoFollow(path, contents, failure, limit);
  return {read.ok(), failure, read.reason()};
}

TEST(ReadRegularFileNoFollowTest, ReadsTheRegularFileAtTheNameAndNothingElse) {
  ScratchDirectory dir;
  WriteText(dir.File("file"), "cifrado");
  // The link's target is a readable file with other bytes, so a read that followed the link would
  // succeed and be caught here.
  WriteText(dir.File("private"), "FileKey=Secreto");
  ASSERT_EQ(::symlink(dir.File("private").c_str(), dir.File("link").c_str()), 0);
  ASSERT_EQ(::symlink(dir.File("none").c_str(), dir.File("dangling").c_str()), 0);
  // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test instead
  // of failing it.
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(dir.File("folder").c_str(), 0700), 0);
  struct Case {
    const char* name;
    Outcome expected;
  };
  const Case cases[] = {
      {"file", {true, ReadFailure::kNone, ""}},
      {"missing", {false, ReadFailure::kMissing, ""}},
      {"link", {false, ReadFailure::kOther, "enlace simbólico"}},
      {"dangling", {false, ReadFailure::kOther, "enlace simbólico"}},
      {"fifo", {false, ReadFailure::kOther, "no es un archivo normal"}},
      {"folder", {false, ReadFailure::kOther, "carpeta"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string contents = "before";
    const Outcome got = Read(dir.File(c.name), contents);
    EXPECT_EQ(got.ok, c.expected.ok) << got.reasonPart;
    EXPECT_EQ(got.failure, c.expected.failure);
    // An empty reasonPart is found at position 0, so the "file" and "missing" rows place no demand
    // on the text.
    EXPECT_NE(got.reasonPart.find(c.expected.reasonPart), std::string::npos) << got.reasonPart;
    EXPECT_EQ(contents, c.expected.ok ? "cifrado" : "before") << "untouched unless read";
  }
}

TEST(ReadRegularFileNoFollowTest, AFileBeyondTheLimitIsNotRead) {
  ScratchDirectory dir;
  // The limit is inclusive: 11 bytes pass with a limit of 11 and fail with 10.
  WriteText(dir.File("file"), std::string(11, 'x'));
  std::string contents;
  EXPECT_TRUE(Read(dir.File("file"), contents, 11).ok);
  const Outcome over = Read(dir.File("file"), contents, 10);
  EXPECT_FALSE(over.ok);
  EXPECT_EQ(over.failure, ReadFailure::kTooLarge);
}

}  // namespace
}  // namespace velmora::platform

// The platform's limits on both systems: no whole-file read and no profile
// call takes a file over the size limit, and the key's text is never copied
// unasked.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/profile.h"
#include "platform/secret_text.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"

namespace velmora::platform {
namespace {

using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A config.ini of `size` bytes: its start, then zeros.
void MakeSized(const std::string& path, std::size_t size) {
  WriteText(path, "[Config]\r\nusuario=ana\r\n");
  std::filesystem::resize_file(PathOf(path), size);
}

TEST(HostileFileTest, WholeFileReadsStopAtTheLimit) {
  ScratchDirectory dir;
  struct Case {
    const char* name;
    std::size_t size;
    ReadFailure failure;
  };
  const Case cases[] = {
      {"at the limit", kMaxWholeFileSize, ReadFailure::kNone},
      {"one byte more", kMaxWholeFileSize + 1, ReadFailure::kTooLarge},
      {"64 MiB", std::size_t{64} << 20, ReadFailure::kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("config.ini");
    MakeSized(path, c.size);
    std::string contents = "unchanged";
    ReadFailure failure = ReadFailure::kOther;
    const Result read = ReadFileContents(path, contents, failure);
    EXPECT_EQ(read.ok(), c.failure == ReadFailure::kNone);
    EXPECT_EQ(failure, c.failure);
    if (read) {
      EXPECT_EQ(contents.size(), c.size);
    } else {
      EXPECT_EQ(read.reason(), "el archivo es demasiado grande");
      EXPECT_EQ(contents, "unchanged");
    }
  }
  std::string contents;
  ReadFailure failure = ReadFailure::kNone;
  EXPECT_FALSE(ReadFileContents(dir.File("none"), contents, failure).ok());
  EXPECT_EQ(failure, ReadFailure::kMissing);
  EXPECT_FALSE(ReadFileContents(dir.path(), contents, failure).ok());
  EXPECT_EQ(failure, ReadFailure::kOther);
}

// A config.ini over the limit: the profile calls see no value and write
// nothing, so the file stays as it was.
TEST(HostileFileTest, ProfileCallsTreatAnOversizedFileAsUnreadable) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  MakeSized(path, kMaxWholeFileSize + 1);
  EXPECT_EQ(ProfileRead("Config", "usuario", "none", 64, path), "none");
  EXPECT_FALSE(ProfileWrite("Config", "usuario", "eva", path));
  EXPECT_EQ(std::filesystem::file_size(PathOf(path)), kMaxWholeFileSize + 1);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"config.ini"});
}

TEST(SecretTextTest, HoldsItsTextMovesAndCopiesOnlyOnRequest) {
  static_assert(!std::is_copy_constructible_v<SecretText>);
  static_assert(!std::is_copy_assignable_v<SecretText>);
  SecretText key("AbCdEfGh");
  EXPECT_EQ(key.view(), "AbCdEfGh");
  EXPECT_EQ(std::string(key.c_str()), "AbCdEfGh");
  const SecretText copy = key.Copy();
  EXPECT_NE(copy.c_str(), key.c_str()) << "a copy has memory of its own";
  SecretText moved = std::move(key);
  EXPECT_EQ(moved.view(), "AbCdEfGh");
  EXPECT_TRUE(key.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
  EXPECT_STREQ(key.c_str(), "");
  EXPECT_EQ(copy.view(), "AbCdEfGh");
}

}  // namespace
}  // namespace velmora::platform

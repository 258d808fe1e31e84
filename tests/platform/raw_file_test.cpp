#include "platform/raw_file.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "tests/support/file_security.h"
#else
#include <sys/stat.h>
#endif

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"

namespace velmora::platform {
namespace {

using velmora::testing::ReadBytes;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteBytes;

std::uint64_t LengthOf(const RawFile& file) {
  std::uint64_t length = 0;
  EXPECT_TRUE(file.Length(length).ok());
  return length;
}

TEST(RawFileTest, CreatesAMissingFileEmptyAndOwnerOnly) {
  ScratchDirectory dir;
  const std::string path = dir.File("Qorconf.tmp");
#ifdef _WIN32
  RawFile file;
  const Result opened = file.Open(path);
  ASSERT_TRUE(opened.ok()) << opened.reason();
  EXPECT_EQ(LengthOf(file), 0U);
  EXPECT_TRUE(velmora::testing::IsOwnerOnly(path)) << velmora::testing::DaclText(path);
#else
  const mode_t old = ::umask(0);  // the owner-only mode must not depend on the umask
  RawFile file;
  const Result opened = file.Open(path);
  ::umask(old);
  ASSERT_TRUE(opened.ok()) << opened.reason();
  EXPECT_EQ(LengthOf(file), 0U);
  EXPECT_EQ(velmora::testing::PermissionBits(path), 0600U);
#endif
}

TEST(RawFileTest, ReadsAndWritesAtBytePositions) {
  ScratchDirectory dir;
  const std::string path = dir.File("data");
  WriteBytes(path, {1, 2, 3, 4, 5});
  RawFile file;
  ASSERT_TRUE(file.Open(path).ok());

  std::array<std::uint8_t, 2> middle{};
  ASSERT_TRUE(file.ReadAt(2, middle).ok());
  EXPECT_EQ(middle, (std::array<std::uint8_t, 2>{3, 4}));

  const std::array<std::uint8_t, 3> patch{9, 8, 7};
  ASSERT_TRUE(file.WriteAt(1, patch).ok());
  ASSERT_TRUE(file.WriteAt(7, patch).ok());  // beyond the end: the gap is filled with zeros
  EXPECT_EQ(LengthOf(file), 10U);
  ASSERT_TRUE(file.Close().ok());
  EXPECT_EQ(ReadBytes(path), (std::vector<std::uint8_t>{1, 9, 8, 7, 5, 0, 0, 9, 8, 7}));
}

TEST(RawFileTest, ReadingPastTheEndFails) {
  ScratchDirectory dir;
  WriteBytes(dir.File("short"), {1, 2, 3});
  RawFile file;
  ASSERT_TRUE(file.Open(dir.File("short")).ok());
  std::array<std::uint8_t, 4> buffer{};
  const Result read = file.ReadAt(0, buffer);
  EXPECT_FALSE(read.ok());
  EXPECT_EQ(read.reason(), "el archivo termina antes de lo esperado");
}

TEST(RawFileTest, OpenFailsWithAReason) {
  ScratchDirectory dir;
  velmora::testing::WriteText(dir.File("file"), "x");
  struct Case {
    const char* name;
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {"folder missing", dir.File("missing/Qorconf.tmp"), "no existe el archivo o la carpeta"},
      {"parent is a file", dir.File("file") + "/Qorconf.tmp",
       "una parte de la ruta no es una carpeta"},
      {"path is a folder", dir.path(), "es una carpeta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawFile file;
    const Result opened = file.Open(c.path);
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(opened.reason(), c.reason);
    EXPECT_FALSE(file.isOpen());
  }
}

TEST(RawFileTest, ClosedFileRefusesWork) {
  ScratchDirectory dir;
  RawFile file;
  ASSERT_TRUE(file.Open(dir.File("data")).ok());
  ASSERT_TRUE(file.Close().ok());
  EXPECT_TRUE(file.Close().ok()) << "a second close is harmless";
  std::array<std::uint8_t, 1> byte{};
  EXPECT_FALSE(file.ReadAt(0, byte).ok());
  EXPECT_FALSE(file.WriteAt(0, byte).ok());
  std::uint64_t length = 0;
  EXPECT_FALSE(file.Length(length).ok());
}

TEST(RawFileTest, MovedFileKeepsOneOwner) {
  ScratchDirectory dir;
  RawFile first;
  ASSERT_TRUE(first.Open(dir.File("data")).ok());
  RawFile second = std::move(first);
  EXPECT_FALSE(first.isOpen());  // the moved-from file no longer owns the descriptor
  const std::array<std::uint8_t, 1> byte{42};
  EXPECT_TRUE(second.WriteAt(0, byte).ok());
}

}  // namespace
}  // namespace velmora::platform

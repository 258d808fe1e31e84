#include "platform/raw_file.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "tests/support/file_security.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#ifndef _WIN32
#include "tests/support/hostile_neighbour.h"
#endif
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
  const Result opened = file.Create(path);
  ASSERT_TRUE(opened.ok()) << opened.reason();
  EXPECT_EQ(LengthOf(file), 0U);
  EXPECT_TRUE(velmora::testing::IsOwnerOnly(path)) << velmora::testing::DaclText(path);
#else
  const mode_t old = ::umask(0);  // the owner-only mode must not depend on the umask
  RawFile file;
  const Result opened = file.Create(path);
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
  ASSERT_TRUE(file.OpenExisting(path).ok());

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
  ASSERT_TRUE(file.OpenExisting(dir.File("short")).ok());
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
    const char* createReason;
    const char* openReason;
  };
  const Case cases[] = {
      {"folder missing", dir.File("missing/Qorconf.tmp"), "no existe el archivo o la carpeta",
       "no existe el archivo o la carpeta"},
      {"parent is a file", dir.File("file") + "/Qorconf.tmp",
       "una parte de la ruta no es una carpeta", "una parte de la ruta no es una carpeta"},
      {"path is a folder", dir.path(), "el archivo ya existe", "es una carpeta"},
      {"path is taken", dir.File("file"), "el archivo ya existe", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawFile created;
    const Result create = created.Create(c.path);
    EXPECT_FALSE(create.ok());
    EXPECT_EQ(create.reason(), c.createReason);
    EXPECT_FALSE(created.isOpen());
    if (!c.openReason) continue;
    RawFile opened;
    const Result open = opened.OpenExisting(c.path);
    EXPECT_FALSE(open.ok());
    EXPECT_EQ(open.reason(), c.openReason);
    EXPECT_FALSE(opened.isOpen());
  }
}

// What a neighbour may leave at a temporary's name: neither way of opening
// writes through it, and the file behind it keeps its bytes and its mode.
#ifdef _WIN32
// The Windows form of the POSIX test below: of what it plants, Wine makes
// only the second name (no reparse point, fifo or other user), and a
// folder; the file behind keeps its bytes and its DACL.
TEST(RawFileTest, NothingPlantedAtTheNameIsWrittenThrough) {
  ScratchDirectory dir;
  const std::string target = dir.File("neighbours");
  velmora::testing::WriteText(target, "theirs");
  velmora::testing::GrantEveryoneRead(target);
  const std::string targetDacl = velmora::testing::DaclText(target);
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> plant;
    const char* openReason;
  };
  const Case cases[] = {
      {"second name of their file",
       [&](const std::string& path) { std::filesystem::create_hard_link(target, path); },
       "no es un archivo normal de este usuario con un solo nombre"},
      {"folder", [](const std::string& path) { velmora::testing::MakeFolder(path); },
       "es una carpeta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(std::string("Qorconf.tmp.") + std::to_string(&c - cases));
    c.plant(path);
    RawFile created;
    EXPECT_FALSE(created.Create(path).ok());
    RawFile opened;
    const Result open = opened.OpenExisting(path);
    EXPECT_FALSE(open.ok());
    EXPECT_EQ(open.reason(), c.openReason);
    EXPECT_FALSE(opened.isOpen());
    EXPECT_EQ(velmora::testing::ReadText(target), "theirs");
    EXPECT_EQ(velmora::testing::DaclText(target), targetDacl);
  }
}

#else
// Links and fifos at the name, another user's file: the Windows form is
// above.
TEST(RawFileTest, NothingPlantedAtTheNameIsWrittenThrough) {
  ScratchDirectory dir;
  const std::string target = dir.File("neighbours");
  velmora::testing::WriteNeighbourFile(target, "theirs");
  ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> plant;
    const char* openReason;
    bool needsAnotherUser;
  };
  const Case cases[] = {
      {"symbolic link",
       [&](const std::string& path) { ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0); },
       "es un enlace simbólico", false},
      {"dangling link",
       [&](const std::string& path) {
         ASSERT_EQ(::symlink(dir.File("not-yet").c_str(), path.c_str()), 0);
       },
       "es un enlace simbólico", false},
      {"second name of their file",
       [&](const std::string& path) {
         if (velmora::testing::CanActAsNeighbour()) {
           ASSERT_EQ(::link(target.c_str(), path.c_str()), 0);
         } else {
           velmora::testing::WriteText(path, "ours");
           ASSERT_EQ(::link(path.c_str(), dir.File("second").c_str()), 0);
         }
       },
       velmora::testing::CanActAsNeighbour() ? "pertenece a otro usuario"
                                             : "tiene más de un nombre",
       false},
      {"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); },
       "no es un archivo normal", false},
      {"file of another user",
       [](const std::string& path) { velmora::testing::WriteNeighbourFile(path, "planted"); },
       "pertenece a otro usuario", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsAnotherUser && !velmora::testing::CanActAsNeighbour()) continue;
    const std::string path = dir.File(std::string("Qorconf.tmp.") + std::to_string(&c - cases));
    c.plant(path);
    RawFile created;
    EXPECT_FALSE(created.Create(path).ok());
    RawFile opened;
    const std::optional<int> outcome = velmora::testing::RunWithin(5, [&] {
      RawFile inChild;
      return inChild.OpenExisting(path).ok();
    });
    ASSERT_TRUE(outcome.has_value()) << "opening must not wait on what is at the name";
    EXPECT_EQ(*outcome, 1);
    const Result open = opened.OpenExisting(path);
    EXPECT_FALSE(open.ok());
    EXPECT_EQ(open.reason(), c.openReason);
    EXPECT_EQ(velmora::testing::ReadText(target), "theirs");
    EXPECT_EQ(velmora::testing::PermissionBits(target), 0666U);
    EXPECT_FALSE(velmora::testing::Exists(dir.File("not-yet")));
  }
}

#endif

// What Identify says of the held file moved away, of another file put at its
// name, and of a second name given to it, in each system's words.
struct SwapReasons {
  const char* gone;
  const char* replaced;
  const char* secondName;
};
#ifdef _WIN32
constexpr const char* kNotOursWithOneName =
    "no es un archivo normal de este usuario con un solo nombre";
constexpr SwapReasons kSwapReasons{"no existe el archivo o la carpeta", kNotOursWithOneName,
                                   kNotOursWithOneName};
#else
constexpr SwapReasons kSwapReasons{"ya no está en su sitio", "fue sustituido por otro archivo",
                                   "tiene más de un nombre"};
#endif

// The open file is moved aside, replaced and moved back (on Windows it is
// shared for deletion, so it can be), then given a second name.
TEST(RawFileTest, IdentifyTellsTheHeldFileFromOneSwappedIn) {
  ScratchDirectory dir;
  const std::string path = dir.File("Qorconf.tmp");
  RawFile file;
  ASSERT_TRUE(file.Create(path).ok());
  const std::array<std::uint8_t, 3> bytes{1, 2, 3};
  ASSERT_TRUE(file.WriteAt(0, bytes).ok());
  FileIdentity first;
  ASSERT_TRUE(file.Identify(path, first).ok());
  FileIdentity again;
  ASSERT_TRUE(file.Identify(path, again).ok());
  EXPECT_EQ(first, again);
  EXPECT_EQ(first.size, 3U);

  std::filesystem::rename(path, dir.File("aside"));
  const Result gone = file.Identify(path, again);
  EXPECT_FALSE(gone.ok());
  EXPECT_EQ(gone.reason(), kSwapReasons.gone);
  velmora::testing::WriteText(path, "xyz");
  const Result other = file.Identify(path, again);
  EXPECT_FALSE(other.ok());
  EXPECT_EQ(other.reason(), kSwapReasons.replaced);
  std::filesystem::remove(path);
  std::filesystem::rename(dir.File("aside"), path);
  ASSERT_TRUE(file.Identify(path, again).ok());
  EXPECT_EQ(again.inode, first.inode);

  std::filesystem::create_hard_link(path, dir.File("second"));
  const Result linked = file.Identify(path, again);
  EXPECT_FALSE(linked.ok());
  EXPECT_EQ(linked.reason(), kSwapReasons.secondName);
}

TEST(RawFileTest, ClosedFileRefusesWork) {
  ScratchDirectory dir;
  RawFile file;
  ASSERT_TRUE(file.Create(dir.File("data")).ok());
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
  ASSERT_TRUE(first.Create(dir.File("data")).ok());
  RawFile second = std::move(first);
  EXPECT_FALSE(first.isOpen());  // the moved-from file no longer owns the descriptor
  const std::array<std::uint8_t, 1> byte{42};
  EXPECT_TRUE(second.WriteAt(0, byte).ok());
}

}  // namespace
}  // namespace velmora::platform

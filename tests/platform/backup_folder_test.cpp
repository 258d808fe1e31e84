// The platform calls of the backups: where they go, and the folder handle
// that never follows a link.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "platform/file_snapshot.h"
#include "platform/private_folder.h"
#include "tests/support/file_contents.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"

namespace velmora::platform {
namespace {
namespace fs = std::filesystem;
using velmora::testing::PermissionBits;
using velmora::testing::ReadText;
using velmora::testing::ScopedEnvironment;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

TEST(DataFolderTest, FollowsTheDataHomeAndIgnoresARelativeOne) {
  struct Case {
    const char* name;
    const char* xdg;
    const char* home;
    std::string root;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME set", "/x/data", "/home/ana", "/x/data/velmora/copias"},
      {"XDG_DATA_HOME empty", "", "/home/ana", "/home/ana/.local/share/velmora/copias"},
      {"XDG_DATA_HOME relative", "data", "/home/ana", "/home/ana/.local/share/velmora/copias"},
      {"nothing absolute at all", "data", "casa", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    const ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(BackupRootDirectory(), c.root);
  }
}

TEST(PrivateFolderTest, ChildrenAreOwnerOnlyAndFilesSyncedOwnerOnly) {
  ScratchDirectory scratch;
  // Even with nothing masked, what is made is owner-only.
  const mode_t savedMask = ::umask(0);
  PrivateFolder base;
  ASSERT_TRUE(base.OpenBase(scratch.File("a/b"), true).ok());
  PrivateFolder child;
  ASSERT_TRUE(base.OpenChild("hija", true, child).ok());
  ASSERT_TRUE(child.WriteNewFile("f", "datos").ok());
  ::umask(savedMask);
  EXPECT_EQ(PermissionBits(scratch.File("a/b")), 0700U);
  EXPECT_EQ(PermissionBits(scratch.File("a/b/hija")), 0700U);
  EXPECT_EQ(PermissionBits(scratch.File("a/b/hija/f")), 0600U);
  EXPECT_EQ(ReadText(scratch.File("a/b/hija/f")), "datos");
  // A new file never replaces an old one.
  EXPECT_FALSE(child.WriteNewFile("f", "otros").ok());
  EXPECT_EQ(ReadText(scratch.File("a/b/hija/f")), "datos");
  // Wider bits on an existing folder are taken away, never added.
  ASSERT_EQ(::chmod(scratch.File("a/b/hija").c_str(), 0755), 0);
  ASSERT_TRUE(base.OpenChild("hija", false, child).ok());
  EXPECT_EQ(PermissionBits(scratch.File("a/b/hija")), 0700U);
  ASSERT_EQ(::chmod(scratch.File("a/b/hija").c_str(), 0500), 0);
  ASSERT_TRUE(base.OpenChild("hija", false, child).ok());
  EXPECT_EQ(PermissionBits(scratch.File("a/b/hija")), 0500U);
  ::chmod(scratch.File("a/b/hija").c_str(), 0700);
}

TEST(PrivateFolderTest, LinksAreNeverFollowed) {
  ScratchDirectory scratch;
  ScratchDirectory elsewhere;
  WriteText(elsewhere.File("valioso"), "no tocar");
  fs::create_directory_symlink(elsewhere.path(), scratch.File("enlace"));
  fs::create_symlink(elsewhere.File("valioso"), scratch.File("archivo"));
  PrivateFolder base;
  ASSERT_TRUE(base.OpenBase(scratch.path(), false).ok());

  PrivateFolder child;
  const Result opened = base.OpenChild("enlace", true, child);
  EXPECT_FALSE(opened.ok());
  EXPECT_NE(opened.reason().find("enlace simbólico"), std::string::npos) << opened.reason();
  std::string bytes;
  EXPECT_FALSE(base.ReadFile("archivo", bytes, 1024).ok());
  EXPECT_FALSE(base.WriteNewFile("archivo", "x").ok());
  EntryKind kind = EntryKind::kMissing;
  ASSERT_TRUE(base.KindOf("enlace", kind).ok());
  EXPECT_EQ(kind, EntryKind::kLink);
  // Names that would leave the folder are refused.
  EXPECT_FALSE(base.OpenChild("..", false, child).ok());
  EXPECT_FALSE(base.WriteNewFile("enlace/nuevo", "x").ok());

  // Removing a tree that holds links removes the links only.
  ASSERT_TRUE(base.OpenChild("arbol", true, child).ok());
  fs::create_directory_symlink(elsewhere.path(), scratch.File("arbol/dentro"));
  ASSERT_TRUE(base.RemoveTree("arbol").ok());
  ASSERT_TRUE(base.RemoveTree("enlace").ok());
  EXPECT_FALSE(fs::exists(fs::symlink_status(scratch.File("arbol"))));
  EXPECT_FALSE(fs::exists(fs::symlink_status(scratch.File("enlace"))));
  EXPECT_EQ(ReadText(elsewhere.File("valioso")), "no tocar");
}

TEST(PrivateFolderTest, ARenameNeverReplacesAnEntry) {
  ScratchDirectory scratch;
  PrivateFolder base;
  ASSERT_TRUE(base.OpenBase(scratch.path(), false).ok());
  PrivateFolder child;
  ASSERT_TRUE(base.CreateChild("uno", child).ok());
  ASSERT_TRUE(base.CreateChild("dos", child).ok());
  EXPECT_FALSE(base.CreateChild("dos", child).ok());
  EXPECT_FALSE(base.RenameNoReplace("uno", "dos").ok());
  EXPECT_TRUE(fs::is_directory(scratch.File("uno")));
  EXPECT_TRUE(base.RenameNoReplace("uno", "tres").ok());
  EXPECT_TRUE(fs::is_directory(scratch.File("tres")));
}

TEST(FileSnapshotTest, TellsFilesFromEverythingElse) {
  ScratchDirectory scratch;
  WriteText(scratch.File("f"), "contenido");
  fs::create_directory(scratch.File("d"));
  ASSERT_EQ(::mkfifo(scratch.File("p").c_str(), 0600), 0);
  WriteText(scratch.File("objetivo"), "destino");
  fs::create_symlink(scratch.File("objetivo"), scratch.File("l"));

  const FileSnapshot file = ReadFileSnapshot(scratch.File("f"));
  EXPECT_EQ(file.kind, FileKind::kRegular);
  EXPECT_EQ(file.bytes, "contenido");
  EXPECT_EQ(file.identity.size, 9U);
  EXPECT_EQ(ReadFileSnapshot(scratch.File("d")).kind, FileKind::kNotRegular);
  // A pipe must not hang the read.
  EXPECT_EQ(ReadFileSnapshot(scratch.File("p")).kind, FileKind::kNotRegular);
  EXPECT_EQ(ReadFileSnapshot(scratch.File("falta")).kind, FileKind::kMissing);
  EXPECT_EQ(ReadFileSnapshot(scratch.File("f/dentro")).kind, FileKind::kMissing);
  EXPECT_EQ(ReadFileSnapshot(scratch.File("l")).bytes, "destino");
}

TEST(FileSnapshotTest, AReplacementTakesTheGivenBitsAndReplacesALinkNotItsTarget) {
  ScratchDirectory scratch;
  WriteText(scratch.File("objetivo"), "destino");
  fs::create_symlink(scratch.File("objetivo"), scratch.File("l"));
  ASSERT_TRUE(ReplaceFileDurably(scratch.File("l"), "nuevo", 0640).ok());
  EXPECT_EQ(ReadText(scratch.File("objetivo")), "destino");
  EXPECT_FALSE(fs::is_symlink(scratch.File("l")));
  EXPECT_EQ(ReadText(scratch.File("l")), "nuevo");
  EXPECT_EQ(PermissionBits(scratch.File("l")), 0640U);
  fs::create_directory(scratch.File("d"));
  EXPECT_FALSE(ReplaceFileDurably(scratch.File("d"), "x", 0600).ok());
  EXPECT_TRUE(RemoveFileDurably(scratch.File("l")).ok());
  EXPECT_TRUE(RemoveFileDurably(scratch.File("l")).ok());  // already gone
  EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"d", "objetivo"}));
}

TEST(FileSnapshotTest, ACanonicalPathIsAbsoluteAndTidy) {
  ScratchDirectory scratch;
  const std::string real = fs::canonical(scratch.path()).string();
  EXPECT_EQ(CanonicalPath(scratch.path() + "/./"), real);
  EXPECT_EQ(CanonicalPath("/no/existe/../de//verdad/"), "/no/de/verdad");
  EXPECT_EQ(CanonicalPath("/"), "/");
}

}  // namespace
}  // namespace velmora::platform

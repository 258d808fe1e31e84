// The platform calls of the backups: where they go, and the folder handle
// that never follows a link.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "platform/file_snapshot.h"
#include "platform/file_system.h"
#include "platform/private_folder.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"

namespace velmora::platform {
namespace {
namespace fs = std::filesystem;
#ifndef _WIN32
using velmora::testing::PermissionBits;
#endif
using velmora::testing::ReadText;
using velmora::testing::ScopedEnvironment;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

#ifdef _WIN32
TEST(DataFolderTest, FollowsLocalAppDataAndIgnoresARelativeOne) {
  {
    const ScopedEnvironment local("LOCALAPPDATA", "C:\\x\\datos");
    EXPECT_EQ(BackupRootDirectory(), "C:\\x\\datos\\Velmora\\copias");
  }
  {
    const ScopedEnvironment local("LOCALAPPDATA", "\\\\servidor\\ana");
    EXPECT_EQ(BackupRootDirectory(), "\\\\servidor\\ana\\Velmora\\copias");
  }
  // Without an absolute one, the user's known folder, the same every time.
  std::string known;
  {
    const ScopedEnvironment local("LOCALAPPDATA", "");
    known = BackupRootDirectory();
  }
  ASSERT_GE(known.size(), 3U);
  EXPECT_EQ(known.substr(1, 2), ":\\") << known;
  EXPECT_TRUE(known.ends_with("\\Velmora\\copias")) << known;
  for (const char* relative : {"datos", "\\datos", "C:datos"}) {
    SCOPED_TRACE(relative);
    const ScopedEnvironment local("LOCALAPPDATA", relative);
    EXPECT_EQ(BackupRootDirectory(), known);
  }
}
#else
// XDG_DATA_HOME and HOME mean nothing to Windows: its form, above, follows
// %LOCALAPPDATA%.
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
#endif

TEST(PrivateFolderTest, ChildrenAreOwnerOnlyAndFilesSyncedOwnerOnly) {
  ScratchDirectory scratch;
#ifdef _WIN32
  // Made inside a folder whose DACL lets everyone read: nothing inherited.
  velmora::testing::GrantEveryoneRead(scratch.path());
  PrivateFolder base;
  ASSERT_TRUE(base.OpenBase(scratch.File("a\\b"), true).ok());
  PrivateFolder child;
  ASSERT_TRUE(base.OpenChild("hija", true, child).ok());
  ASSERT_TRUE(child.WriteNewFile("f", "datos").ok());
  ASSERT_TRUE(base.CreateChild("otra", child).ok());
  for (const char* made : {"a", "a/b", "a/b/hija", "a/b/hija/f", "a/b/otra"}) {
    EXPECT_TRUE(velmora::testing::IsOwnerOnly(scratch.File(made)))
        << made << " " << velmora::testing::DaclText(scratch.File(made));
  }
  ASSERT_TRUE(base.OpenChild("hija", false, child).ok());
#else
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
#endif
  EXPECT_EQ(ReadText(scratch.File("a/b/hija/f")), "datos");
  // A new file never replaces an old one.
  EXPECT_FALSE(child.WriteNewFile("f", "otros").ok());
  EXPECT_EQ(ReadText(scratch.File("a/b/hija/f")), "datos");
#ifndef _WIN32
  // chmod: POSIX only (an existing folder's DACL is left as it is on Windows).
  // Wider bits on an existing folder are taken away, never added.
  ASSERT_EQ(::chmod(scratch.File("a/b/hija").c_str(), 0755), 0);
  ASSERT_TRUE(base.OpenChild("hija", false, child).ok());
  EXPECT_EQ(PermissionBits(scratch.File("a/b/hija")), 0700U);
  ASSERT_EQ(::chmod(scratch.File("a/b/hija").c_str(), 0500), 0);
  ASSERT_TRUE(base.OpenChild("hija", false, child).ok());
  EXPECT_EQ(PermissionBits(scratch.File("a/b/hija")), 0500U);
  ::chmod(scratch.File("a/b/hija").c_str(), 0700);
#endif
}

TEST(PrivateFolderTest, NamesThatWouldLeaveTheFolderAreRefused) {
  ScratchDirectory scratch;
  PrivateFolder base;
  ASSERT_TRUE(base.OpenBase(scratch.path(), false).ok());
  PrivateFolder child;
  ASSERT_TRUE(base.OpenChild("dentro", true, child).ok());
  std::vector<std::string> bad = {"", ".", "..", "dentro/nuevo", "../fuera"};
#ifdef _WIN32
  // Windows also takes "\\" as a separator and "C:x" as a path on a drive.
  bad.insert(bad.end(), {"dentro\\nuevo", "..\\fuera", "C:fuera"});
#endif
  for (const std::string& name : bad) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(base.OpenChild(name, true, child).ok());
    EXPECT_FALSE(base.CreateChild(name, child).ok());
    EXPECT_FALSE(base.WriteNewFile(name, "x").ok());
  }
  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"dentro"});
  ASSERT_TRUE(base.OpenChild("dentro", false, child).ok());
  std::vector<std::string> names;
  ASSERT_TRUE(child.Names(names).ok());
  EXPECT_TRUE(names.empty());
}

#ifndef _WIN32
// No Windows run: the Windows code refuses reparse points the same way, but
// none can be planted under Wine (its CreateSymbolicLinkW reports success and
// makes nothing, and a Linux link shows through as its target).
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
#endif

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
#ifndef _WIN32
  // Fifos and links: POSIX only.
  ASSERT_EQ(::mkfifo(scratch.File("p").c_str(), 0600), 0);
  WriteText(scratch.File("objetivo"), "destino");
  fs::create_symlink(scratch.File("objetivo"), scratch.File("l"));
#endif

  const FileSnapshot file = ReadFileSnapshot(scratch.File("f"));
  EXPECT_EQ(file.kind, FileKind::kRegular);
  EXPECT_EQ(file.bytes, "contenido");
  EXPECT_EQ(file.identity.size, 9U);
  EXPECT_EQ(ReadFileSnapshot(scratch.File("d")).kind, FileKind::kNotRegular);
  EXPECT_EQ(ReadFileSnapshot(scratch.File("falta")).kind, FileKind::kMissing);
  EXPECT_EQ(ReadFileSnapshot(scratch.File("f/dentro")).kind, FileKind::kMissing);
#ifndef _WIN32
  // A pipe must not hang the read.
  EXPECT_EQ(ReadFileSnapshot(scratch.File("p")).kind, FileKind::kNotRegular);
  EXPECT_EQ(ReadFileSnapshot(scratch.File("l")).bytes, "destino");
#endif
  // Rewritten with the same size, or replaced by another file with the same
  // bytes: another identity either way.
  WriteText(scratch.File("otro"), "contenido");
  fs::rename(scratch.File("otro"), scratch.File("f"));
  const FileSnapshot replaced = ReadFileSnapshot(scratch.File("f"));
  EXPECT_EQ(replaced.bytes, "contenido");
  EXPECT_NE(replaced.identity, file.identity);
}

#ifdef _WIN32
TEST(FileSnapshotTest, AReplacementReplacesAFileAndNeverAFolder) {
  ScratchDirectory scratch;
  WriteText(scratch.File("f"), "viejo contenido");
  ASSERT_TRUE(ReplaceFileContents(scratch.File("f"), "nuevo\r\n", 0600).ok());
  EXPECT_EQ(ReadText(scratch.File("f")), "nuevo\r\n");
  ASSERT_TRUE(ReplaceFileContents(scratch.File("g"), "", 0600).ok());
  EXPECT_EQ(ReadText(scratch.File("g")), "");
  fs::create_directory(scratch.File("d"));
  EXPECT_FALSE(ReplaceFileContents(scratch.File("d"), "x", 0600).ok());
  EXPECT_FALSE(RemoveFile(scratch.File("d"), Removal::kDurable).ok());
  EXPECT_TRUE(RemoveFile(scratch.File("g"), Removal::kDurable).ok());
  EXPECT_TRUE(RemoveFile(scratch.File("g"), Removal::kDurable).ok());  // already gone
  EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"d", "f"}));
}

// The Windows form of the case below: what a killed replacement left, under
// the name of the Windows temporaries and unchanged for long, goes with the
// next replacement in the folder; nothing else there is touched.
TEST(FileSnapshotTest, AReplacementClearsAKilledOnesLeftoverAndLeavesNoneOfItsOwn) {
  ScratchDirectory scratch;
  WriteText(scratch.File("config.ini"), "viejo");
  WriteText(scratch.File(".velmora-1234567890.tmp"), "a medias");
  velmora::testing::MakeOlder(scratch.File(".velmora-1234567890.tmp"), std::chrono::hours(2));
  WriteText(scratch.File("notas.txt"), "del operador");
  velmora::testing::MakeOlder(scratch.File("notas.txt"), std::chrono::hours(2));
  ASSERT_TRUE(ReplaceFileContents(scratch.File("config.ini"), "nuevo", 0600).ok());
  EXPECT_EQ(ReadText(scratch.File("config.ini")), "nuevo");
  EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"config.ini", "notas.txt"}));
}
#else
// Mode bits and a planted link: POSIX's (Wine makes no links). The Windows
// form, AReplacementReplacesAFileAndNeverAFolder above, checks the rest.
TEST(FileSnapshotTest, AReplacementTakesTheGivenBitsAndReplacesALinkNotItsTarget) {
  ScratchDirectory scratch;
  WriteText(scratch.File("objetivo"), "destino");
  fs::create_symlink(scratch.File("objetivo"), scratch.File("l"));
  ASSERT_TRUE(ReplaceFileContents(scratch.File("l"), "nuevo", 0640).ok());
  EXPECT_EQ(ReadText(scratch.File("objetivo")), "destino");
  EXPECT_FALSE(fs::is_symlink(scratch.File("l")));
  EXPECT_EQ(ReadText(scratch.File("l")), "nuevo");
  EXPECT_EQ(PermissionBits(scratch.File("l")), 0640U);
  fs::create_directory(scratch.File("d"));
  EXPECT_FALSE(ReplaceFileContents(scratch.File("d"), "x", 0600).ok());
  EXPECT_TRUE(RemoveFile(scratch.File("l"), Removal::kDurable).ok());
  EXPECT_TRUE(RemoveFile(scratch.File("l"), Removal::kDurable).ok());  // already gone
  EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"d", "objetivo"}));
}

// A restore killed mid-write must not leave the content it was writing under
// another name for good: the next replacement of that file clears what a
// dead writer of ours left, and leaves no temporary of its own.
TEST(FileSnapshotTest, AReplacementClearsAKilledOnesLeftoverAndLeavesNoneOfItsOwn) {
  ScratchDirectory scratch;
  WriteText(scratch.File("config.ini"), "viejo");
  WriteText(scratch.File(".config.ini.velmora-AbC123"), "a medias");
  ASSERT_TRUE(ReplaceFileContents(scratch.File("config.ini"), "nuevo", 0600).ok());
  EXPECT_EQ(ReadText(scratch.File("config.ini")), "nuevo");
  EXPECT_EQ(PermissionBits(scratch.File("config.ini")), 0600U);
  EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"config.ini"}));
}
#endif

TEST(FileSnapshotTest, ACanonicalPathIsAbsoluteAndTidy) {
  ScratchDirectory scratch;
#ifdef _WIN32
  // Either separator in, "\\" out.
  const std::string real = fs::absolute(scratch.path()).make_preferred().string();
  EXPECT_EQ(CanonicalPath(scratch.path() + "/./"), real);
  EXPECT_EQ(CanonicalPath(scratch.path() + "\\.\\"), real);
  EXPECT_EQ(CanonicalPath("C:\\no\\existe\\..\\de\\\\verdad\\"), "C:\\no\\de\\verdad");
  EXPECT_EQ(CanonicalPath("C:/no/existe/../de//verdad/"), "C:\\no\\de\\verdad");
  EXPECT_EQ(CanonicalPath("C:\\"), "C:\\");
#else
  const std::string real = fs::canonical(scratch.path()).string();
  EXPECT_EQ(CanonicalPath(scratch.path() + "/./"), real);
  EXPECT_EQ(CanonicalPath("/no/existe/../de//verdad/"), "/no/de/verdad");
  EXPECT_EQ(CanonicalPath("/"), "/");
#endif
}

}  // namespace
}  // namespace velmora::platform

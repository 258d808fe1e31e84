/*
 * Checks the basic file operations on real entries in a scratch folder: testing for existence,
 * removing, reading whole and replacing whole. Each test builds its own entries, makes the call,
 * and then looks both at the returned reason or flag and at what is left on disk. Replacement is
 * also checked for the access rights of the resulting file, which follow different rules on
 * Windows and POSIX.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"
#include "tests/support/scratch_directory.h"

namespace velmora::platform {
namespace {

using velmora::testing::MakeFolder;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

TEST(FileExistsTest, TrueForAnyEntryFalseForNone) {
  ScratchDirectory dir;
  WriteText(dir.File("file"), "x");
  MakeFolder(dir.File("folder"));
#ifndef _WIN32
  // The target does not exist, so a check that followed the link would say false; the entry itself
  // is what counts.
  ASSERT_EQ(::symlink("nowhere", dir.File("dangling").c_str()), 0);
  EXPECT_TRUE(FileExists(dir.File("dangling")));
#endif
  EXPECT_TRUE(FileExists(dir.File("file")));
  EXPECT_TRUE(FileExists(dir.File("folder")));
  EXPECT_FALSE(FileExists(dir.File("missing")));
  // A regular file used as a folder in the path must give a plain false.
  EXPECT_FALSE(FileExists(dir.File("file") + "/below"));
}

TEST(FileExistsTest, AWildcardMatchesNothing) {
  ScratchDirectory dir;
  WriteText(dir.File("file"), "x");
  // Each pattern would match "file" if it were expanded, so a true result would mean the name had
  // been used as a search.
  for (const char* pattern : {"fil?", "*", "f*", "?ile"}) {
    EXPECT_FALSE(FileExists(dir.File(pattern))) << pattern;
  }
}

#ifdef _WIN32
TEST(FileExistsTest, FindsBackslashPathsAndNamesOutsideTheCodePage) {
  ScratchDirectory dir;
  // "ü" is in the ANSI code page of the test machine, "Ω" is not.
  for (const char* name : {"plain", "m\xC3\xBCller", "\xCE\xA9mega"}) {
    std::string path = dir.path() + "\\" + name;
    WriteText(dir.File(name), "x");
    EXPECT_TRUE(FileExists(path)) << path;
    // One extra character must make the name unknown, so a match on a mere prefix is caught.
    EXPECT_FALSE(FileExists(path + "x")) << path;
  }
}
#endif

TEST(RemoveFileTest, RemovesFilesOnly) {
  ScratchDirectory dir;
  WriteText(dir.File("file"), "x");
  MakeFolder(dir.File("folder"));

  EXPECT_TRUE(RemoveFile(dir.File("file")).ok());
  EXPECT_FALSE(FileExists(dir.File("file")));

  // Refusing a folder has to leave it in place, which the check after the reason confirms.
  const Result folder = RemoveFile(dir.File("folder"));
  EXPECT_FALSE(folder.ok());
  EXPECT_EQ(folder.reason(), "es una carpeta");
  EXPECT_TRUE(FileExists(dir.File("folder")));

  const Result missing = RemoveFile(dir.File("missing"));
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.reason(), "no existe el archivo o la carpeta");
}

TEST(ReadFileContentsTest, TellsMissingFromUnreadable) {
  ScratchDirectory dir;
  // The explicit length keeps the embedded null, where a plain literal would end after "a". The
  // \r\n shows that line ends are not translated.
  const std::string bytes("a\0b\r\n", 5);
  WriteText(dir.File("file"), bytes);

  std::string contents;
  // Starts as the opposite of what is expected, so the call has to set it even on success.
  bool missing = true;
  ASSERT_TRUE(ReadFileContents(dir.File("file"), contents, missing).ok());
  EXPECT_EQ(contents, bytes);
  EXPECT_FALSE(missing);

  EXPECT_FALSE(ReadFileContents(dir.File("none"), contents, missing).ok());
  EXPECT_TRUE(missing);

  // The flag is still true from the call before; a folder exists but cannot be read as a file, so
  // it must be reset to false.
  EXPECT_FALSE(ReadFileContents(dir.path(), contents, missing).ok());
  EXPECT_FALSE(missing);
}

TEST(ReplaceFileContentsTest, ReplacesWholeAndLeavesNoTemporary) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  // Longer than the new content, so writing over it without truncating would leave a visible tail.
  WriteText(path, "a much longer old content");
  ASSERT_TRUE(ReplaceFileContents(path, "new").ok());
  EXPECT_EQ(velmora::testing::ReadText(path), "new");
  // The listing would also show a temporary file left beside the target.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"config.ini"});
}

#ifdef _WIN32
TEST(ReplaceFileContentsTest, NewFileGetsTheFoldersSecurity) {
  ScratchDirectory dir;
  WriteText(dir.File("plain.ini"), "x");
  ASSERT_TRUE(ReplaceFileContents(dir.File("new.ini"), "x").ok());
  // "plain.ini" was created in the same folder by ordinary means, so its access list is the one a
  // new file should inherit.
  EXPECT_EQ(velmora::testing::DaclText(dir.File("new.ini")),
            velmora::testing::DaclText(dir.File("plain.ini")));
}

TEST(ReplaceFileContentsTest, ExistingFileKeepsItsSecurity) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  WriteText(path, "old");
  // Makes the access list differ from the inherited one; otherwise a file created afresh would
  // pass unnoticed.
  velmora::testing::GrantEveryoneRead(path);
  const std::string before = velmora::testing::DaclText(path);
  ASSERT_TRUE(ReplaceFileContents(path, "new").ok());
  EXPECT_EQ(velmora::testing::ReadText(path), "new");
  EXPECT_EQ(velmora::testing::DaclText(path), before);
}
#else
// No Windows run: the umask is POSIX's. There a new file takes the folder's
// security instead (NewFileGetsTheFoldersSecurity, above).
TEST(ReplaceFileContentsTest, NewFileGetsTheUmaskMode) {
  ScratchDirectory dir;
  // The umask belongs to the whole process, so it is restored before the first assertion, which
  // could leave the test early. A mode of 0666 without the bits of 022 gives the 0644 expected
  // below.
  const mode_t old = ::umask(022);
  const Result written = ReplaceFileContents(dir.File("new.ini"), "x");
  ::umask(old);
  ASSERT_TRUE(written.ok());
  EXPECT_EQ(velmora::testing::PermissionBits(dir.File("new.ini")), 0644U);
}
#endif

}  // namespace
}  // namespace velmora::platform

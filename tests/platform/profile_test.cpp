#include "platform/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"
#include "tests/support/profile_layout.h"
#include "tests/support/scratch_directory.h"

namespace velmora::platform {
namespace {

using velmora::testing::ReadText;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

struct ReadCase {
  const char* name;
  std::string file;
  std::string section;
  std::string key;
  std::size_t size;
  std::string expected;
};

TEST(ProfileReadTest, FindsValuesTheWayTheProfileCallsDo) {
  const std::string value300(300, 'v');
  const ReadCase cases[] = {
      {"plain entry", "[Config]\nusuario=jperez\n", "Config", "usuario", 255, "jperez"},
      {"blanks around value dropped", "[Config]\nusuario = \t jperez  \t\n", "Config", "usuario",
       255, "jperez"},
      {"one pair of double quotes dropped", "[Config]\nusuario=\" j p \"\n", "Config", "usuario",
       255, " j p "},
      {"one pair of single quotes dropped", "[Config]\nusuario='x'\n", "Config", "usuario", 255,
       "x"},
      {"only one pair of quotes dropped", "[Config]\nusuario=\"\"x\"\"\n", "Config", "usuario", 255,
       "\"x\""},
      {"unmatched quote kept", "[Config]\nusuario=\"x\n", "Config", "usuario", 255, "\"x"},
      {"section and key match without regard to case", "[config]\nUSUARIO=a\n", "Config", "usuario",
       255, "a"},
      {"blanks around key and section name", "[ Config ]\n  usuario  =a\n", "Config", "usuario",
       255, "a"},
      {"first of two keys wins", "[Config]\nusuario=first\nusuario=second\n", "Config", "usuario",
       255, "first"},
      {"first of two sections wins", "[Config]\nusuario=first\n[Config]\nusuario=second\n",
       "Config", "usuario", 255, "first"},
      {"key only in another section", "[Otra]\nusuario=x\n[Config]\nclave=y\n", "Config", "usuario",
       255, "def"},
      {"key before any section", "usuario=x\n[Config]\n", "Config", "usuario", 255, "def"},
      {"comment line is no entry", "[Config]\n;usuario=x\n  ; usuario=y\nusuario=z\n", "Config",
       "usuario", 255, "z"},
      {"CR LF line ends", "[Config]\r\nusuario=jperez\r\nx=1\r\n", "Config", "usuario", 255,
       "jperez"},
      {"no final line break", "[Config]\nusuario=jperez", "Config", "usuario", 255, "jperez"},
      {"byte-order mark before the first section", "\xEF\xBB\xBF[Config]\nusuario=a\n", "Config",
       "usuario", 255, "a"},
      {"a bracket left open starts no section", "[Config]\n[Otra\nusuario=a\n", "Config", "usuario",
       255, "a"},
      {"text after the closing bracket is ignored", "[Config] ; main\nusuario=a\n", "Config",
       "usuario", 255, "a"},
      {"odd lines before the key", "[Config]\ngarbage line\n=nokey\nusuario=a\n", "Config",
       "usuario", 255, "a"},
      {"equals sign inside the value", "[Config]\nusuario=a=b\n", "Config", "usuario", 255, "a=b"},
      {"semicolon inside the value is no comment", "[Config]\nusuario=a;b\n", "Config", "usuario",
       255, "a;b"},
      {"empty value is not the default", "[Config]\nusuario=\n", "Config", "usuario", 255, ""},
      {"value cut at size - 1", "[Config]\nusuario=" + value300 + "\n", "Config", "usuario", 255,
       std::string(254, 'v')},
      {"size 1 leaves room for nothing", "[Config]\nusuario=abc\n", "Config", "usuario", 1, ""},
      {"8-bit bytes come back as they are",
       "[Config]\nusuario=Pe\xF1"
       "a\n",
       "Config", "usuario", 255,
       "Pe\xF1"
       "a"},
      {"empty file", "", "Config", "usuario", 255, "def"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const std::string path = dir.File("config.ini");
    WriteText(path, c.file);
    EXPECT_EQ(ProfileRead(c.section, c.key, "def", c.size, path), c.expected);
  }
}

TEST(ProfileReadTest, MissingOrUnreadableFileGivesTheDefaultCut) {
  ScratchDirectory dir;
  EXPECT_EQ(ProfileRead("Config", "usuario", "default", 255, dir.File("none.ini")), "default");
  EXPECT_EQ(ProfileRead("Config", "usuario", "default", 4, dir.File("none.ini")), "def");
  // A folder in place of the file.
  EXPECT_EQ(ProfileRead("Config", "usuario", "default", 255, dir.path()), "default");
  EXPECT_EQ(dir.Entries().size(), 0U);
}

struct WriteCase {
  const char* name;
  std::string before;
  std::string value;
  std::string after;
};

TEST(ProfileWriteTest, ChangesOnlyWhatItMust) {
  const WriteCase cases[] = {
      {"empty file gets the section", "", "v", "[Config]\nusuario=v\n"},
      {"value replaced, every other byte kept",
       "; top\r\n[Otra]\r\nusuario=no\r\n\r\n[Config]\r\n  usuario = old  \r\nx=1\r\n", "new",
       "; top\r\n[Otra]\r\nusuario=no\r\n\r\n[Config]\r\n  usuario = new\r\nx=1\r\n"},
      {"key spelling of the file kept", "[CONFIG]\nUsuario=old\n", "new",
       "[CONFIG]\nUsuario=new\n"},
      {"only the first of two keys changes", "[Config]\nusuario=a\nusuario=b\n", "c",
       "[Config]\nusuario=c\nusuario=b\n"},
      {"quoted old value replaced whole", "[Config]\nusuario=\"old\"\n", "new",
       "[Config]\nusuario=new\n"},
      {"empty old value", "[Config]\nusuario=\nx=1\n", "new", "[Config]\nusuario=new\nx=1\n"},
      {"missing key goes at the end of its section, before blank lines",
       "[Config]\nx=1\n; note\n\n\n[Otra]\ny=2\n", "v",
       "[Config]\nx=1\n; note\nusuario=v\n\n\n[Otra]\ny=2\n"},
      {"missing key after a last line without a break", "[Config]\r\nx=1", "v",
       "[Config]\r\nx=1\r\nusuario=v\r\n"},
      {"missing key in an empty section at the end", "[Config]", "v", "[Config]\nusuario=v\n"},
      {"missing section appended after a blank line", "[Otra]\r\ny=2\r\n", "v",
       "[Otra]\r\ny=2\r\n\r\n[Config]\r\nusuario=v\r\n"},
      {"missing section after a last line without a break", "[Otra]\ny=2", "v",
       "[Otra]\ny=2\n\n[Config]\nusuario=v\n"},
      {"no second blank line when the file ends blank", "[Otra]\ny=2\n\n", "v",
       "[Otra]\ny=2\n\n[Config]\nusuario=v\n"},
      {"byte-order mark kept and the section found", "\xEF\xBB\xBF[Config]\nusuario=a\n", "b",
       "\xEF\xBB\xBF[Config]\nusuario=b\n"},
      {"key in a commented-out line is not touched", "[Config]\n;usuario=a\n", "b",
       "[Config]\n;usuario=a\nusuario=b\n"},
      {"8-bit bytes written as given", "[Config]\nusuario=a\n",
       "Pe\xF1"
       "a",
       "[Config]\nusuario=Pe\xF1"
       "a\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const std::string path = dir.File("config.ini");
    WriteText(path, c.before);
    ASSERT_TRUE(ProfileWrite("Config", "usuario", c.value, path));
#ifdef _WIN32
    // The system's call decides the layout; the lines are what must match.
    EXPECT_EQ(velmora::testing::ProfileLayout(ReadText(path)),
              velmora::testing::ProfileLayout(c.after));
#else
    EXPECT_EQ(ReadText(path), c.after);
#endif
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"config.ini"}) << "temporary file left";
  }
}

TEST(ProfileWriteTest, CreatesAMissingFile) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  ASSERT_TRUE(ProfileWrite("Config", "usuario", "jperez", path));
#ifdef _WIN32
  EXPECT_EQ(ReadText(path), "[Config]\r\nusuario=jperez\r\n");
#else
  EXPECT_EQ(ReadText(path), "[Config]\nusuario=jperez\n");
#endif
  EXPECT_EQ(ProfileRead("Config", "usuario", "", 255, path), "jperez");
}

#ifdef _WIN32
TEST(ProfileWriteTest, KeepsTheSecurityOfTheFile) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  WriteText(path, "[Config]\r\nusuario=a\r\n");
  velmora::testing::GrantEveryoneRead(path);
  const std::string before = velmora::testing::DaclText(path);
  ASSERT_TRUE(ProfileWrite("Config", "usuario", "b", path));
  EXPECT_EQ(velmora::testing::DaclText(path), before);
}
#else
TEST(ProfileWriteTest, KeepsThePermissionBitsOfTheFile) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  WriteText(path, "[Config]\nusuario=a\n");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(ProfileWrite("Config", "usuario", "b", path));
  EXPECT_EQ(velmora::testing::PermissionBits(path), 0640U);
}
#endif

TEST(ProfileWriteTest, FailsWithoutTouchingAnything) {
  ScratchDirectory dir;
  const std::string regularFile = dir.File("file");
  WriteText(regularFile, "x");
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"folder missing", dir.File("missing/config.ini")},
      {"parent is a regular file", regularFile + "/config.ini"},
      {"path is a folder", dir.path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ProfileWrite("Config", "usuario", "v", c.path));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"file"});
    EXPECT_EQ(ReadText(regularFile), "x");
  }
}

TEST(ProfileWriteTest, RefusesLineBreaksThatWouldAddLinesOfTheirOwn) {
  struct Case {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
  };
  const Case cases[] = {
      {"LF in the value", "Config", "usuario", "juan\n[Otra]\nclave=x"},
      {"CR in the value", "Config", "usuario", "juan\rclave=x"},
      {"CR LF at the end of the value", "Config", "usuario", "juan\r\n"},
      {"line break in the key", "Config", "usuario\nclave", "x"},
      {"line break in the section", "Config]\n[Otra", "usuario", "x"},
  };
  const std::string before = "[Config]\r\nusuario=old\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const std::string path = dir.File("config.ini");
    WriteText(path, before);
    EXPECT_FALSE(ProfileWrite(c.section, c.key, c.value, path));
    EXPECT_EQ(ReadText(path), before);
    EXPECT_FALSE(ProfileWrite(c.section, c.key, c.value, dir.File("new.ini")));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"config.ini"});
  }
}

TEST(ProfileTest, WrittenValueReadsBack) {
  const std::string values[] = {"jperez", std::string(254, 'x'), "a=b;c",
                                "Pe\xF1"
                                "a"};
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    ScratchDirectory dir;
    const std::string path = dir.File("config.ini");
    WriteText(path, "[Otra]\nk=1\n[Config]\nusuario=old\nz=9\n");
    ASSERT_TRUE(ProfileWrite("Config", "usuario", value, path));
    EXPECT_EQ(ProfileRead("Config", "usuario", "", 255, path), value);
    EXPECT_EQ(ProfileRead("Config", "z", "", 255, path), "9");
    EXPECT_EQ(ProfileRead("Otra", "k", "", 255, path), "1");
  }
}

}  // namespace
}  // namespace velmora::platform

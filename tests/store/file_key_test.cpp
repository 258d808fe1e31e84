#include "store/file_key.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"

namespace velmora::store {
namespace {

using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

TEST(FileKeyTest, WellFormedMeansEightAsciiLetters) {
  struct Case {
    std::string text;
    bool wellFormed;
  };
  const Case cases[] = {
      {"AbCdEfGh", true},  {"abcdefgh", true},   {"ABCDEFGH", true},
      {"AbCdEfG", false},  {"AbCdEfGhI", false}, {"AbCdEfG1", false},
      {"AbCd EfG", false}, {"", false},          {"AbCdEfGñ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FileKey::IsWellFormed(c.text), c.wellFormed);
    const FileKey key = FileKey::FromText(c.text);
    EXPECT_EQ(key.valid(), c.wellFormed);
    EXPECT_EQ(key.text().view(), c.wellFormed ? c.text : "");
    EXPECT_EQ(key.problem().empty(), c.wellFormed);
  }
}

TEST(FileKeyTest, ReadFromTheSettingsFile) {
  struct Case {
    const char* name;
    std::string contents;  // empty: no settings file at all
    std::string key;       // expected key text, empty when invalid
    std::string problemPart;
  };
  const Case cases[] = {
      {"plain entry", "[Cipher]\nFileKey=AbCdEfGh\n", "AbCdEfGh", ""},
      {"case, blanks and quotes as in any profile", "[cipher]\r\n filekey = \"QwErTyUi\" \r\n",
       "QwErTyUi", ""},
      {"no settings file", "", "", "No se encontró el archivo de ajustes"},
      {"no entry", "[Cipher]\nOther=AbCdEfGh\n", "", "no tiene la entrada FileKey"},
      {"entry in another section", "[Other]\nFileKey=AbCdEfGh\n", "", "no tiene la entrada"},
      {"too short", "[Cipher]\nFileKey=AbCd\n", "", "no es válida"},
      {"too long, not cut to fit", "[Cipher]\nFileKey=AbCdEfGhIjKl\n", "", "no es válida"},
      {"not letters", "[Cipher]\nFileKey=AbCd1234\n", "", "no es válida"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const std::string path = dir.File("velmora.ini");
    if (!c.contents.empty()) WriteText(path, c.contents);
    const FileKey key = FileKey::FromSettingsFile(path);
    EXPECT_EQ(key.valid(), !c.key.empty());
    EXPECT_EQ(key.text().view(), c.key);
    if (c.key.empty()) {
      EXPECT_NE(key.problem().find(c.problemPart), std::string::npos) << key.problem();
      EXPECT_NE(key.problem().find("«" + path + "»"), std::string::npos)
          << "the problem names the settings file: " << key.problem();
    }
  }
}

TEST(FileKeyTest, ProblemNeverShowsTheKeyText) {
  ScratchDirectory dir;
  const std::string path = dir.File("velmora.ini");
  WriteText(path, "[Cipher]\nFileKey=SecretKey9\n");
  const FileKey key = FileKey::FromSettingsFile(path);
  ASSERT_FALSE(key.valid());
  EXPECT_EQ(key.problem().find("SecretKey9"), std::string::npos) << key.problem();
}

#ifdef _WIN32
TEST(FileKeyTest, FromSettingsUsesTheUsersApplicationDataFolder) {
  ScratchDirectory dir;
  const velmora::testing::ScopedEnvironment appData("APPDATA", dir.path());
  velmora::testing::MakeFolder(dir.File("Velmora"));
  WriteText(dir.path() + "\\Velmora\\velmora.ini", "[Cipher]\r\nFileKey=MnBvCxZa\r\n");
  const FileKey key = FileKey::FromSettings();
  EXPECT_TRUE(key.valid()) << key.problem();
  EXPECT_EQ(key.text().view(), "MnBvCxZa");
}
#else
// XDG_CONFIG_HOME means nothing to Windows: its form, above, takes the key
// from below %APPDATA%.
TEST(FileKeyTest, FromSettingsUsesTheUsersConfigurationFolder) {
  ScratchDirectory dir;
  const velmora::testing::ScopedEnvironment xdg("XDG_CONFIG_HOME", dir.path());
  ASSERT_EQ(::mkdir(dir.File("velmora").c_str(), 0700), 0);
  WriteText(dir.File("velmora/velmora.ini"), "[Cipher]\nFileKey=MnBvCxZa\n");
  const FileKey key = FileKey::FromSettings();
  EXPECT_TRUE(key.valid()) << key.problem();
  EXPECT_EQ(key.text().view(), "MnBvCxZa");
}
#endif

}  // namespace
}  // namespace velmora::store

#include "platform/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"

namespace velmora::platform {
namespace {

using velmora::testing::ReadText;
using velmora::testing::ScopedEnvironment;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

#ifdef _WIN32
TEST(SettingsTest, FollowsTheApplicationDataFolder) {
  {
    const ScopedEnvironment appData("APPDATA", "D:\\Perfiles\\ana\\Roaming");
    EXPECT_EQ(SettingsDirectory(), "D:\\Perfiles\\ana\\Roaming\\Velmora");
    EXPECT_EQ(SettingsFilePath(), "D:\\Perfiles\\ana\\Roaming\\Velmora\\velmora.ini");
  }
  // Empty or relative: the system's own roaming folder, never a folder below
  // wherever the program was started.
  for (const char* value : {"", "Roaming"}) {
    SCOPED_TRACE(value);
    const ScopedEnvironment appData("APPDATA", value);
    const std::string directory = SettingsDirectory();
    ASSERT_GE(directory.size(), 3U);
    EXPECT_EQ(directory.substr(1, 2), ":\\") << directory;
    EXPECT_TRUE(directory.ends_with("\\Velmora")) << directory;
    EXPECT_EQ(directory.find("Roaming\\Roaming"), std::string::npos) << directory;
    EXPECT_EQ(SettingsFilePath(), directory + "\\velmora.ini");
  }
}
#else
// XDG_CONFIG_HOME and HOME mean nothing to Windows: its form, above, follows
// %APPDATA%.
TEST(SettingsTest, FollowsTheConfigurationHome) {
  struct Case {
    const char* name;
    const char* xdg;
    const char* home;
    std::string directory;
  };
  const Case cases[] = {
      {"XDG_CONFIG_HOME set", "/x/conf", "/home/ana", "/x/conf/velmora"},
      {"XDG_CONFIG_HOME empty", "", "/home/ana", "/home/ana/.config/velmora"},
      {"XDG_CONFIG_HOME relative", "conf", "/home/ana", "/home/ana/.config/velmora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvironment xdg("XDG_CONFIG_HOME", c.xdg);
    const ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(SettingsDirectory(), c.directory);
    EXPECT_EQ(SettingsFilePath(), c.directory + "/velmora.ini");
  }
}
#endif

// Library= is 8-bit text in the file and UTF-8 in the program; the rest of
// the file stays as it was.
TEST(LibrarySettingTest, IsWrittenAndReadBackBesideTheKey) {
  const ScratchDirectory dir;
  const std::string settings = dir.File("velmora.ini");
  std::string library;
  EXPECT_TRUE(ReadLibrarySetting(settings, library).ok()) << "a missing file has no setting";
  EXPECT_EQ(library, "");

  WriteText(settings, "[Cipher]\r\nFileKey=AbCdEfGh\r\n; nota\r\n");
  const std::string path = "C:\\Archivos de programa\\Señal QOR\\QOR.dll";
  ASSERT_TRUE(WriteLibrarySetting(settings, path).ok());
  EXPECT_EQ(ReadText(settings),
            "[Cipher]\r\nFileKey=AbCdEfGh\r\n; nota\r\nLibrary=C:\\Archivos de programa\\Se\xf1"
            "al QOR\\QOR.dll\r\n");
  ASSERT_TRUE(ReadLibrarySetting(settings, library).ok());
  EXPECT_EQ(library, path);

  ASSERT_TRUE(WriteLibrarySetting(settings, "/opt/qor/libqor.so").ok());
  ASSERT_TRUE(ReadLibrarySetting(settings, library).ok());
  EXPECT_EQ(library, "/opt/qor/libqor.so") << "replaced, not added";
}

TEST(LibrarySettingTest, RefusesWhatTheFileCannotHold) {
  const ScratchDirectory dir;
  const std::string settings = dir.File("velmora.ini");
  WriteText(settings, "[Cipher]\r\nFileKey=AbCdEfGh\r\n");
  // "ā" has no byte in the 8-bit code page: a "?" would name another file.
  const Result unrepresentable = WriteLibrarySetting(settings, "C:\\QOR\\Qāf\\QOR.dll");
  EXPECT_FALSE(unrepresentable.ok());
  EXPECT_NE(unrepresentable.reason().find("caracteres"), std::string::npos);
  EXPECT_EQ(ReadText(settings), "[Cipher]\r\nFileKey=AbCdEfGh\r\n") << "nothing written";

  // A value longer than any path is never cut into a shorter one.
  WriteText(settings, "[Cipher]\r\nLibrary=C:\\" + std::string(40000, 'a') + "\r\n");
  std::string library = "before";
  const Result tooLong = ReadLibrarySetting(settings, library);
  EXPECT_FALSE(tooLong.ok());
  EXPECT_NE(tooLong.reason().find("Library="), std::string::npos);
  EXPECT_EQ(library, "");
}

}  // namespace
}  // namespace velmora::platform

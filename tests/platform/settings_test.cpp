#include "platform/settings.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_environment.h"

namespace velmora::platform {
namespace {

using velmora::testing::ScopedEnvironment;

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

}  // namespace
}  // namespace velmora::platform

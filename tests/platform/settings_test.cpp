#include "platform/settings.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_environment.h"

namespace velmora::platform {
namespace {

using velmora::testing::ScopedEnvironment;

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

}  // namespace
}  // namespace velmora::platform

#include "platform/settings.h"

#include "platform/home_directory.h"

namespace velmora::platform {

std::string SettingsDirectory() {
  // A relative XDG_CONFIG_HOME is to be ignored, like an empty one.
  std::string base = EnvironmentText("XDG_CONFIG_HOME");
  if (!base.starts_with('/')) base = HomeDirectory() + "/.config";
  return base + "/velmora";
}

std::string SettingsFilePath() { return SettingsDirectory() + "/" + kSettingsFileName; }

}  // namespace velmora::platform

#include "platform/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace velmora::platform {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string HomeDirectory() {
  if (std::string home = Environment("HOME"); !home.empty()) return home;
  const passwd* entry = ::getpwuid(::getuid());
  return (entry && entry->pw_dir) ? std::string(entry->pw_dir) : std::string();
}

}  // namespace

std::string SettingsDirectory() {
  // A relative XDG_CONFIG_HOME is to be ignored, like an empty one.
  std::string base = Environment("XDG_CONFIG_HOME");
  if (!base.starts_with('/')) base = HomeDirectory() + "/.config";
  return base + "/velmora";
}

std::string SettingsFilePath() { return SettingsDirectory() + "/" + kSettingsFileName; }

}  // namespace velmora::platform

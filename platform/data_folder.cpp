#include "platform/data_folder.h"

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

std::string UserDataDirectory() {
  // A relative XDG_DATA_HOME is to be ignored, like an empty one: it would
  // put the backups wherever the program happened to be started.
  std::string base = Environment("XDG_DATA_HOME");
  if (!base.starts_with('/')) {
    const std::string home = HomeDirectory();
    if (!home.starts_with('/')) return std::string();
    base = home + "/.local/share";
  }
  return base;
}

std::string BackupRootDirectory() {
  const std::string base = UserDataDirectory();
  return base.empty() ? std::string() : base + "/" + kDataFolderName + "/" + kBackupFolderName;
}

}  // namespace velmora::platform

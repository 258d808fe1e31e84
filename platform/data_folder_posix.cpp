#include "platform/data_folder.h"

#include "platform/home_directory.h"

namespace velmora::platform {

std::string UserDataDirectory() {
  // A relative XDG_DATA_HOME is to be ignored, like an empty one: it would
  // put the backups wherever the program happened to be started.
  std::string base = EnvironmentText("XDG_DATA_HOME");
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

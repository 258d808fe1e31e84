#include <windows.h>
// After <windows.h>, which the shell header needs.
#include <shlobj.h>

#include <string>

#include "platform/data_folder.h"
#include "platform/internal_win32.h"

namespace velmora::platform {

std::string UserDataDirectory() {
  // %LOCALAPPDATA% as the user's session sets it, as $XDG_DATA_HOME on
  // Linux; without a full path there, the known folder it normally names.
  return UserFolder(L"LOCALAPPDATA", FOLDERID_LocalAppData);
}

std::string BackupRootDirectory() {
  const std::string base = UserDataDirectory();
  return base.empty() ? std::string() : base + "\\" + kDataFolderName + "\\" + kBackupFolderName;
}

}  // namespace velmora::platform

// Settings on Windows: %APPDATA%\Velmora\velmora.ini.
#include <windows.h>
// After <windows.h>, which the shell header needs.
#include <shlobj.h>

#include <string>

#include "platform/internal_win32.h"
#include "platform/settings.h"

namespace velmora::platform {

std::string SettingsDirectory() {
  return UserFolder(L"APPDATA", FOLDERID_RoamingAppData) + "\\Velmora";
}

std::string SettingsFilePath() { return SettingsDirectory() + "\\" + kSettingsFileName; }

}  // namespace velmora::platform

// Settings on Windows: %APPDATA%\Velmora\velmora.ini.
#include <windows.h>
// After <windows.h>, which the shell header needs.
#include <shlobj.h>

#include <string>

#include "platform/settings.h"
#include "platform/windows_text.h"

namespace velmora::platform {
namespace {

std::string RoamingAppData() {
  // A relative APPDATA would put the settings wherever the program was
  // started, so it is ignored like an empty one.
  if (const std::wstring value = EnvironmentVariable(L"APPDATA"); IsFullWidePath(value)) {
    return Utf8FromWide(value);
  }
  PWSTR folder = nullptr;
  std::string result;
  if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK) {
    result = Utf8FromWide(folder);
  }
  ::CoTaskMemFree(folder);
  return result;
}

}  // namespace

std::string SettingsDirectory() { return RoamingAppData() + "\\Velmora"; }

std::string SettingsFilePath() { return SettingsDirectory() + "\\" + kSettingsFileName; }

}  // namespace velmora::platform

// Settings on Windows: %APPDATA%\Velmora\velmora.ini.
#include <windows.h>
// After <windows.h>, which the shell header needs.
#include <shlobj.h>

#include <string>

#include "platform/settings.h"
#include "platform/windows_text.h"

namespace velmora::platform {
namespace {

std::wstring Environment(const wchar_t* name) {
  std::wstring value(256, L'\0');
  for (;;) {
    const DWORD length =
        ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) return {};
    if (length < value.size()) {
      value.resize(length);
      return value;
    }
    value.resize(length);
  }
}

// "C:\..." or "\\server\...": a relative APPDATA would put the settings
// wherever the program was started, so it is ignored like an empty one.
bool IsAbsolute(const std::wstring& path) {
  const bool drive = path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
  const bool network = path.size() >= 2 && (path[0] == L'\\' || path[0] == L'/') &&
                       (path[1] == L'\\' || path[1] == L'/');
  return drive || network;
}

std::string RoamingAppData() {
  if (const std::wstring value = Environment(L"APPDATA"); IsAbsolute(value)) {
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

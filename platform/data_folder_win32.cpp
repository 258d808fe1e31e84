#include <shlobj.h>
#include <windows.h>

#include <string>

#include "platform/data_folder.h"

namespace velmora::platform {
namespace {

std::string Utf8Of(const wchar_t* wide) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return std::string();
  std::string text(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  text.resize(static_cast<std::size_t>(size - 1));
  return text;
}

// An absolute path only ("C:\\..." or "\\\\server\\..."): a relative one would
// put the backups wherever the program happens to run.
bool IsAbsolute(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) return true;
  return path.size() >= 3 && (path[0] == '\\' || path[0] == '/') && path[0] == path[1];
}

}  // namespace

std::string UserDataDirectory() {
  // %LOCALAPPDATA% as the user's session sets it, as $XDG_DATA_HOME on
  // Linux; without an absolute one, the known folder it normally names.
  const DWORD needed = ::GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
  if (needed > 1) {
    std::wstring value(needed, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), needed);
    if (length > 0 && length < needed) {
      value.resize(length);
      const std::string folder = Utf8Of(value.c_str());
      if (IsAbsolute(folder)) return folder;
    }
  }
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &path))) {
    folder = Utf8Of(path);
  }
  ::CoTaskMemFree(path);
  return folder;
}

std::string BackupRootDirectory() {
  const std::string base = UserDataDirectory();
  return base.empty() ? std::string() : base + "\\" + kDataFolderName + "\\" + kBackupFolderName;
}

}  // namespace velmora::platform

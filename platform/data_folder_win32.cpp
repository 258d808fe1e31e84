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

}  // namespace

std::string UserDataDirectory() {
  // The known folder that %LOCALAPPDATA% names.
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

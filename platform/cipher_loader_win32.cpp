// The cipher library on Windows: QOR.dll through LoadLibrary, its texts in
// the ANSI code page.
#include <windows.h>
// <windows.h> turns these names into the system's own EncryptFileA/W and
// DecryptFileA/W; here they must stay the names of QOR.dll's entry points.
#undef EncryptFile
#undef DecryptFile

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/cipher_loader.h"
#include "platform/windows_text.h"

namespace velmora::platform {
namespace {

std::wstring ProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

// GetSystemDirectoryW or GetWindowsDirectoryW; empty when it fails.
template <typename Call>
std::wstring SystemFolder(Call call) {
  std::wstring path(MAX_PATH, L'\0');
  const UINT length = call(path.data(), static_cast<UINT>(path.size()));
  if (length == 0) return {};
  if (length >= path.size()) {
    path.resize(length);
    if (call(path.data(), length) != length - 1) return {};
    path.resize(length - 1);
    return path;
  }
  path.resize(length);
  return path;
}

// The entries of PATH as the loader takes them: quotes dropped; empty ones,
// and relative ones, which would name folders below the current one, left
// out.
std::vector<std::wstring> PathFolders() {
  std::vector<std::wstring> folders;
  const std::wstring path = EnvironmentVariable(L"PATH");
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(L';', start);
    if (end == std::wstring::npos) end = path.size();
    std::wstring entry;
    for (std::size_t i = start; i < end; ++i) {
      if (path[i] != L'"') entry.push_back(path[i]);
    }
    if (IsFullWidePath(entry)) folders.push_back(entry);
    start = end + 1;
  }
  return folders;
}

// Folders told apart as the file system tells them, for ASCII letters at
// least, and without a trailing separator.
std::wstring FolderKey(std::wstring folder) {
  while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  for (wchar_t& c : folder) {
    if (c == L'/') c = L'\\';
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return folder;
}

Result Unrepresentable(const char* what, const std::string& text) {
  return Result::Failure(std::string(what) + " «" + text +
                         "» tiene caracteres que la página de códigos del sistema no puede "
                         "representar, y la biblioteca de cifrado solo acepta texto de 8 bits en "
                         "esa página");
}

}  // namespace

std::vector<SearchFolder> CipherSearchFolders() {
  // The places the system's own search for a plain "QOR.dll" takes, in its
  // order, but with the current folder left out: anyone who can write a file
  // there could plant a library of their own.
  std::vector<std::pair<SearchFolder::Kind, std::wstring>> wide;
  wide.emplace_back(SearchFolder::Kind::kProgram, ProgramDirectory());
  const std::wstring windows = SystemFolder(::GetWindowsDirectoryW);
  wide.emplace_back(SearchFolder::Kind::kSystem, SystemFolder(::GetSystemDirectoryW));
  if (!windows.empty()) {
    wide.emplace_back(SearchFolder::Kind::kSystem, windows + L"\\System");
    wide.emplace_back(SearchFolder::Kind::kSystem, windows);
  }
  for (std::wstring& folder : PathFolders()) {
    wide.emplace_back(SearchFolder::Kind::kPath, std::move(folder));
  }
  std::vector<SearchFolder> folders;
  std::vector<std::wstring> seen;
  for (const auto& [kind, folder] : wide) {
    if (!IsFullWidePath(folder)) continue;
    const std::wstring key = FolderKey(folder);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    folders.push_back({kind, Utf8FromWide(folder)});
  }
  return folders;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.ends_with('\\') || folder.ends_with('/') ? folder + name : folder + "\\" + name;
}

bool IsFullPath(const std::string& path) { return IsFullWidePath(WideFromUtf8(path)); }

void* OpenCipherLibrary(const std::string& path, std::string& problem) {
  // The library's own dependencies are then looked for beside it first, as
  // the QOR system's folder may hold them.
  // No dialog of the system's for a damaged file: the reason is ours to give.
  DWORD oldMode = 0;
  const bool modeSet =
      ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode) != 0;
  // The altered search is defined for backslashes only.
  std::wstring wide = WideFromUtf8(path);
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  HMODULE module = ::LoadLibraryExW(wide.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  const DWORD error = ::GetLastError();
  if (modeSet) ::SetThreadErrorMode(oldMode, nullptr);
  if (!module) problem = "el sistema no pudo cargarla: " + LastErrorText(error);
  return module;
}

CipherEntry CipherEntryPoint(void* library, const char* name) {
  // Through the generic function type, which any function pointer may be
  // converted to and from.
  using Generic = void (*)();
  return reinterpret_cast<CipherEntry>(
      reinterpret_cast<Generic>(::GetProcAddress(static_cast<HMODULE>(library), name)));
}

void CloseCipherLibrary(void* library) { ::FreeLibrary(static_cast<HMODULE>(library)); }

Result PrepareLibraryTexts(const std::string& source, const std::string& destination,
                           const SecretText& key, LibraryPaths& paths) {
  // A path the code page cannot hold is refused: its "?" stand-ins would
  // name another file, or none.
  if (!AnsiFromUtf8Exact(source, paths.convertedSource)) return Unrepresentable("la ruta", source);
  if (!AnsiFromUtf8Exact(destination, paths.convertedDestination)) {
    return Unrepresentable("la ruta", destination);
  }
  // ASCII is the same in every ANSI code page: the key goes as it is, with
  // no copy of it left behind.
  for (const char c : key.view()) {
    if (static_cast<unsigned char>(c) >= 0x80) return Unrepresentable("la clave", "…");
  }
  paths.source = paths.convertedSource.c_str();
  paths.destination = paths.convertedDestination.c_str();
  return Result::Success();
}

}  // namespace velmora::platform

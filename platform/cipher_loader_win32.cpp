// The cipher library on Windows: QOR.dll through LoadLibrary, its texts in
// the ANSI code page.
#include <windows.h>
// <windows.h> turns these names into the system's own EncryptFileA/W and
// DecryptFileA/W; here they must stay the names of QOR.dll's entry points.
#undef EncryptFile
#undef DecryptFile

#include <string>

#include "platform/cipher_library.h"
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

Result Unrepresentable(const char* what, const std::string& text) {
  return Result::Failure(std::string(what) + " «" + text +
                         "» tiene caracteres que la página de códigos del sistema no puede "
                         "representar, y la biblioteca de cifrado solo acepta texto de 8 bits en "
                         "esa página");
}

}  // namespace

void* OpenCipherLibrary(const std::string& testPath, std::string& loadedFrom) {
  // Each path is named before it is loaded: a copy that failed leaves
  // nothing loaded.
  if (!testPath.empty()) {
    loadedFrom = testPath;
    return ::LoadLibraryExW(WideFromUtf8(testPath).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  const std::wstring name = WideFromUtf8(kCipherLibraryName);
  if (const std::wstring directory = ProgramDirectory(); !directory.empty()) {
    const std::wstring besideProgram = directory + L"\\" + name;
    loadedFrom = Utf8FromWide(besideProgram);
    if (HMODULE module =
            ::LoadLibraryExW(besideProgram.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
      return module;
    }
  }
  // The standard search without the current folder, where anyone who can
  // write a file there could plant a library of their own.
  loadedFrom = kCipherLibraryName;
  return ::LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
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
  if (!AnsiFromUtf8(source, paths.convertedSource)) return Unrepresentable("la ruta", source);
  if (!AnsiFromUtf8(destination, paths.convertedDestination)) {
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

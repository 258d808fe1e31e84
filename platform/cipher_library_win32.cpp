// The cipher library on Windows: QOR.dll through LoadLibrary, its two entry
// points called __stdcall with texts in the ANSI code page.
#include <windows.h>
// <windows.h> turns these names into the system's own EncryptFileA/W and
// DecryptFileA/W; here they must stay the names of QOR.dll's entry points.
#undef EncryptFile
#undef DecryptFile

#include <string>
#include <utility>
#include <vector>

#include "platform/cipher_library.h"
#include "platform/windows_text.h"

namespace velmora::platform {
namespace {

// The calling convention is part of the contract: a caller that assumed
// cdecl would leave the three arguments on the 32-bit stack after each call.
using CipherEntry = int(__stdcall*)(const char* source, const char* destination, const char* key);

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

// The library as loaded for the life of the process (single-threaded use).
class CipherLibrary {
 public:
  static CipherLibrary& Instance() {
    static CipherLibrary library;
    return library;
  }

  CipherLibrary(const CipherLibrary&) = delete;
  CipherLibrary& operator=(const CipherLibrary&) = delete;
  ~CipherLibrary() { Unload(); }

  void UsePath(const std::string& path) {
    Unload();
    testPath_ = path;
  }

  Result Encipher(const std::string& source, const std::string& destination,
                  const SecretText& key) {
    return Call(&CipherLibrary::encrypt_, source, destination, key,
                "la biblioteca de cifrado no pudo crear el archivo cifrado");
  }

  Result Decipher(const std::string& source, const std::string& destination,
                  const SecretText& key) {
    return Call(&CipherLibrary::decrypt_, source, destination, key,
                "el archivo falta, está dañado o fue cifrado con otra clave, o no se pudo "
                "escribir su forma descifrada");
  }

 private:
  CipherLibrary() = default;

  Result Call(CipherEntry CipherLibrary::*entry, const std::string& source,
              const std::string& destination, const SecretText& key, const char* refusal) {
    // A path the code page cannot hold is refused: its "?" stand-ins would
    // name another file, or none.
    std::string ansiSource;
    std::string ansiDestination;

    if (!AnsiFromUtf8(source, ansiSource)) return Unrepresentable("la ruta", source);
    if (!AnsiFromUtf8(destination, ansiDestination)) {
      return Unrepresentable("la ruta", destination);
    }
    // ASCII is the same in every ANSI code page: the key goes as it is, with
    // no copy of it left behind.
    for (const char c : key.view()) {
      if (static_cast<unsigned char>(c) >= 0x80) return Unrepresentable("la clave", "…");
    }
    if (Result loaded = Load(); !loaded) return loaded;
    if ((this->*entry)(ansiSource.c_str(), ansiDestination.c_str(), key.c_str()) == 0) {
      return Result::Failure(refusal);
    }
    return Result::Success();
  }

  // The library and the path it was loaded by, as the messages name it.
  HMODULE LoadFirst(std::string& loadedFrom) const {
    if (!testPath_.empty()) {
      loadedFrom = testPath_;
      return ::LoadLibraryExW(WideFromUtf8(testPath_).c_str(), nullptr,
                              LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    const std::wstring name = WideFromUtf8(kCipherLibraryName);
    if (const std::wstring directory = ProgramDirectory(); !directory.empty()) {
      const std::wstring besideProgram = directory + L"\\" + name;
      if (HMODULE module =
              ::LoadLibraryExW(besideProgram.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
        loadedFrom = Utf8FromWide(besideProgram);
        return module;
      }
    }
    // The standard search without the current folder, where anyone who can
    // write a file there could plant a library of their own.
    loadedFrom = kCipherLibraryName;
    return ::LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  }

  Result Load() {
    if (module_) return Result::Success();
    std::string loadedFrom;
    module_ = LoadFirst(loadedFrom);
    if (!module_) {
      return Result::Failure(std::string("no se pudo cargar la biblioteca de cifrado «") +
                             kCipherLibraryName + "»");
    }
    encrypt_ = Symbol("EncryptFile");
    decrypt_ = Symbol("DecryptFile");
    for (const auto& [entry, name] :
         {std::pair{encrypt_, "EncryptFile"}, std::pair{decrypt_, "DecryptFile"}}) {
      if (!entry) {
        Unload();
        return Result::Failure("a la biblioteca de cifrado «" + loadedFrom +
                               "» le falta la función «" + name + "»");
      }
    }
    return Result::Success();
  }

  CipherEntry Symbol(const char* name) const {
    // Through the generic function type, which any function pointer may be
    // converted to and from.
    using Generic = void (*)();
    return reinterpret_cast<CipherEntry>(
        reinterpret_cast<Generic>(::GetProcAddress(module_, name)));
  }

  void Unload() {
    if (module_) ::FreeLibrary(module_);
    module_ = nullptr;
    encrypt_ = nullptr;
    decrypt_ = nullptr;
  }

  std::string testPath_;
  HMODULE module_ = nullptr;
  CipherEntry encrypt_ = nullptr;
  CipherEntry decrypt_ = nullptr;
};

}  // namespace

Result EncipherFile(const std::string& source, const std::string& destination,
                    const SecretText& key) {
  return CipherLibrary::Instance().Encipher(source, destination, key);
}

Result DecipherFile(const std::string& source, const std::string& destination,
                    const SecretText& key) {
  return CipherLibrary::Instance().Decipher(source, destination, key);
}

void UseCipherLibraryForTesting(const std::string& path) {
  CipherLibrary::Instance().UsePath(path);
}

}  // namespace velmora::platform

#include "platform/cipher_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace velmora::platform {
namespace {

using CipherEntry = int (*)(const char* source, const char* destination, const char* key);

std::string ProgramDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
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
    if (Result loaded = Load(); !loaded) return loaded;
    if ((this->*entry)(source.c_str(), destination.c_str(), key.c_str()) == 0) {
      return Result::Failure(refusal);
    }
    return Result::Success();
  }

  std::vector<std::string> Candidates() const {
    if (!testPath_.empty()) return {testPath_};
    std::vector<std::string> candidates;
    if (const std::string directory = ProgramDirectory(); !directory.empty()) {
      candidates.push_back(directory + "/" + kCipherLibraryName);
    }
    candidates.emplace_back(kCipherLibraryName);
    return candidates;
  }

  Result Load() {
    if (handle_) return Result::Success();
    std::string loadedFrom;
    for (const std::string& candidate : Candidates()) {
      handle_ = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle_) {
        loadedFrom = candidate;
        break;
      }
    }
    if (!handle_) {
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
    // POSIX guarantees that a function's address survives this conversion.
    return reinterpret_cast<CipherEntry>(::dlsym(handle_, name));
  }

  void Unload() {
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
    encrypt_ = nullptr;
    decrypt_ = nullptr;
  }

  std::string testPath_;
  void* handle_ = nullptr;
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

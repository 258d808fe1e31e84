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

  // The library counts as loaded only once both entry points are known: an
  // exception half-way (an allocation that failed) leaves it unloaded, never
  // loaded with an entry point missing.
  Result Load() {
    if (handle_) return Result::Success();
    for (const std::string& candidate : Candidates()) {
      void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) continue;
      const CipherEntry encrypt = Symbol(handle, "EncryptFile");
      const CipherEntry decrypt = Symbol(handle, "DecryptFile");
      if (!encrypt || !decrypt) {
        ::dlclose(handle);
        return Result::Failure("a la biblioteca de cifrado «" + candidate +
                               "» le falta la función «" +
                               (encrypt ? "DecryptFile" : "EncryptFile") + "»");
      }
      handle_ = handle;
      encrypt_ = encrypt;
      decrypt_ = decrypt;
      return Result::Success();
    }
    return Result::Failure(std::string("no se pudo cargar la biblioteca de cifrado «") +
                           kCipherLibraryName + "»");
  }

  static CipherEntry Symbol(void* handle, const char* name) {
    // POSIX guarantees that a function's address survives this conversion.
    return reinterpret_cast<CipherEntry>(::dlsym(handle, name));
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

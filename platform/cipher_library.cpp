#include "platform/cipher_library.h"

#include "platform/cipher_loader.h"

namespace velmora::platform {
namespace {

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
    return Call(&CipherLibrary::encrypt_, source, destination, key);
  }

  Result Decipher(const std::string& source, const std::string& destination,
                  const SecretText& key) {
    return Call(&CipherLibrary::decrypt_, source, destination, key);
  }

 private:
  CipherLibrary() = default;

  // The value an entry point returns has no given meaning (a library may
  // return 0, -1 or whatever its register held on success), so it is not
  // looked at: callers judge a call by the files it leaves. Only a call that
  // could not be made fails here.
  Result Call(CipherEntry CipherLibrary::*entry, const std::string& source,
              const std::string& destination, const SecretText& key) {
    LibraryPaths paths;
    if (Result texts = PrepareLibraryTexts(source, destination, key, paths); !texts) return texts;
    if (Result loaded = Load(); !loaded) return loaded;
    static_cast<void>((this->*entry)(paths.source, paths.destination, key.c_str()));
    return Result::Success();
  }

  // The library counts as loaded only once both entry points are known: an
  // exception half-way (an allocation that failed) leaves it unloaded, never
  // loaded with an entry point missing.
  Result Load() {
    if (library_) return Result::Success();
    std::string loadedFrom;
    void* library = OpenCipherLibrary(testPath_, loadedFrom);
    if (!library) {
      return Result::Failure(std::string("no se pudo cargar la biblioteca de cifrado «") +
                             kCipherLibraryName + "»");
    }
    const CipherEntry encrypt = CipherEntryPoint(library, "EncryptFile");
    const CipherEntry decrypt = CipherEntryPoint(library, "DecryptFile");
    if (!encrypt || !decrypt) {
      CloseCipherLibrary(library);
      return Result::Failure("a la biblioteca de cifrado «" + loadedFrom +
                             "» le falta la función «" + (encrypt ? "DecryptFile" : "EncryptFile") +
                             "»");
    }
    library_ = library;
    encrypt_ = encrypt;
    decrypt_ = decrypt;
    return Result::Success();
  }

  void Unload() {
    if (library_) CloseCipherLibrary(library_);
    library_ = nullptr;
    encrypt_ = nullptr;
    decrypt_ = nullptr;
  }

  std::string testPath_;
  void* library_ = nullptr;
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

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
    LibraryPaths paths;
    if (Result texts = PrepareLibraryTexts(source, destination, key, paths); !texts) return texts;
    if (Result loaded = Load(); !loaded) return loaded;
    if ((this->*entry)(paths.source, paths.destination, key.c_str()) == 0) {
      return Result::Failure(refusal);
    }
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

#pragma once

#include <string>

#include "platform/result.h"
#include "platform/secret_text.h"

// The system's side of loading the cipher library: finding it, resolving its
// two entry points and handing it texts it can read. Internal to the platform
// layer; cipher_library.cpp holds what every system shares.
namespace velmora::platform {

// The calling convention is part of the contract: on 32-bit Windows a caller
// that assumed cdecl would leave the three arguments on the stack after each
// call.
#ifdef _WIN32
#define VELMORA_CIPHER_CALL __stdcall
#else
#define VELMORA_CIPHER_CALL
#endif
using CipherEntry = int(VELMORA_CIPHER_CALL*)(const char* source, const char* destination,
                                              const char* key);
#undef VELMORA_CIPHER_CALL

// The first library that loads, `testPath` alone when it is not empty;
// nullptr when none does. `loadedFrom` is the path it was loaded by, as the
// messages name it.
void* OpenCipherLibrary(const std::string& testPath, std::string& loadedFrom);
CipherEntry CipherEntryPoint(void* library, const char* name);
void CloseCipherLibrary(void* library);

// The two paths as the library reads them: the caller's own texts where the
// system needs no conversion, else the converted copies kept here.
struct LibraryPaths {
  const char* source = nullptr;
  const char* destination = nullptr;
  std::string convertedSource;
  std::string convertedDestination;
};

// Fills `paths`; a failure when a path or the key has no form the library
// can read.
Result PrepareLibraryTexts(const std::string& source, const std::string& destination,
                           const SecretText& key, LibraryPaths& paths);

}  // namespace velmora::platform

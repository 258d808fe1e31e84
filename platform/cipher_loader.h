#pragma once

#include <string>
#include <vector>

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

// A folder where the library is looked for when no Library= names it, and
// why it is searched, for the messages.
struct SearchFolder {
  enum class Kind { kProgram, kInstalled, kSystem, kPath };
  Kind kind;
  std::string path;
};

// The folders searched for kCipherLibraryName, in order: those the system's
// own search would look in for the program, never the current folder.
std::vector<SearchFolder> CipherSearchFolders();

// `folder` and `name` joined with the system's separator.
std::string JoinPath(const std::string& folder, const std::string& name);

// True for a path that does not depend on the current folder or drive.
bool IsFullPath(const std::string& path);

// Success when the file at `path` may be a library this program can load;
// else a short Spanish reason: missing, a folder, no library, a library of
// the other word size or another processor. Portable: the loader has the
// last word either way.
Result CheckLibraryImage(const std::string& path);

// Loads the library at the full path `path`, or gives nullptr and the
// system's reason.
void* OpenCipherLibrary(const std::string& path, std::string& problem);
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

#pragma once

#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/secret_text.h"

// The outside QOR cipher library, loaded at the first call: the file that
// the entry Library= of section [Cipher] of the settings file names, else
// the first kCipherLibraryName found where the system's own search would
// find it for this program, never in the current folder. On Windows: the
// program's folder, the system folders, the Windows folder and the folders
// on PATH; on Linux: the program's folder and the installation's library
// folder.
namespace velmora::platform {

#ifdef _WIN32
inline constexpr const char* kCipherLibraryName = "QOR.dll";
#else
inline constexpr const char* kCipherLibraryName = "libqor.so";
#endif

// The library's EncryptFile and DecryptFile. They fail only when the call
// cannot be made (the library or an entry point is missing, a text has no
// form the library reads); what the call did is for the caller to judge by
// the files it left, since the entry points' results mean nothing given.
Result EncipherFile(const std::string& source, const std::string& destination,
                    const SecretText& key);
Result DecipherFile(const std::string& source, const std::string& destination,
                    const SecretText& key);

// Where the library came from, for a diagnosis.
struct CipherLibraryStatus {
  std::string settingsFile;           // where Library= is read
  std::string configured;             // Library=; empty when unset
  std::vector<std::string> searched;  // without Library=: the folders, in order
  std::string path;                   // the file tried last: Library=, or the one found
  bool loaded = false;                // it loaded as a library (its entry points aside)
  bool encryptFound = false;
  bool decryptFound = false;
  // Why every call fails, as a reason to put after a colon (no final
  // period); empty when the library is usable.
  std::string problem;
};

// Loads the library now unless it is loaded already, and tells how.
CipherLibraryStatus CipherLibraryState();

// Success when the file at `path` loads as a cipher library with both entry
// points; it is let go again. The reason of a failure names the path.
Result CheckCipherLibrary(const std::string& path);

// Tests only: forget the loaded library and load the one at `path` at the
// next call instead (a missing path makes every call fail). An empty path
// restores the normal search, which reads the settings file again.
void UseCipherLibraryForTesting(const std::string& path);

}  // namespace velmora::platform

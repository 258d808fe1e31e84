#pragma once

#include <string>

#include "platform/result.h"
#include "platform/secret_text.h"

// The outside QOR cipher library, loaded at the first call: first from the
// folder of the running program, then from the system's library search path.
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

// Tests only: forget the loaded library and load the one at `path` at the
// next call instead (a missing path makes every call fail). An empty path
// restores the normal search.
void UseCipherLibraryForTesting(const std::string& path);

}  // namespace velmora::platform

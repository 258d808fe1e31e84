#pragma once

#include <cstddef>
#include <string>

#include "platform/file_system.h"
#include "platform/result.h"

// File calls around the cipher library's calls, for files of a working
// directory that others may be able to write to.
namespace velmora::platform {

// Whether the cycle may keep its plaintext temporary open while the library
// reads it. On Windows a library may open its source without sharing write
// access, and an open handle of ours with write access would make that open
// fail; elsewhere an open file stops nobody.
#ifdef _WIN32
inline constexpr bool kTemporaryMayStayOpenDuringCipherCall = false;
#else
inline constexpr bool kTemporaryMayStayOpenDuringCipherCall = true;
#endif

// Reads the whole file at `path` when the entry there is a regular file
// itself: a symbolic link (or, on Windows, any reparse point) at the path is
// refused, never followed, so whatever is read is the file at that name.
// `failure` tells a missing file from the rest, as ReadFileContents does.
Result ReadRegularFileNoFollow(const std::string& path, std::string& contents, ReadFailure& failure,
                               std::size_t limit);

}  // namespace velmora::platform

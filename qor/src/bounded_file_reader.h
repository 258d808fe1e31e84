#pragma once

#include <cstddef>

#include "secure_buffer.h"

namespace qor {

// Reads the regular file at `path` whole into locked memory. Refuses, before
// reading anything, a file larger than `limit` bytes, and fails when the file
// is not a regular file or changes length while it is being read.
bool ReadBoundedFile(const char* path, std::size_t limit, SecureBuffer& contents);

}  // namespace qor

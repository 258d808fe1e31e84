#pragma once

#include <cstddef>

#include "secure_buffer.h"

namespace qor {

// What a source file must be, beyond a regular file no larger than the limit.
struct SourceRules {
  // Refuse a symbolic link at the path itself instead of following it.
  bool refuseLink = false;
  // Refuse a file with more than one name: another name could be changed
  // behind the caller's back.
  bool refuseHardLinks = false;
  // Refuse a file that belongs to another user than the caller's effective
  // one: whoever owns a file can change it at any moment.
  bool refuseOthers = false;
};

// Reads the regular file at `path` whole into locked memory. Refuses, before
// reading anything, a file larger than `limit` bytes, and fails when the file
// is not a regular file or changes length while it is being read. The open
// never blocks and never takes a terminal: a fifo or a device is refused at
// once.
bool ReadBoundedFile(const char* path, std::size_t limit, SecureBuffer& contents,
                     SourceRules rules = {});

}  // namespace qor

#pragma once

#include <cstddef>
#include <string>

#include "file_descriptor.h"

namespace qor {

// The new content of a file, written beside it under a unique temporary name
// and moved over it in one rename, so that a crash, a kill or a full disk at
// any moment leaves either the old file or the new one, never a torn one.
//
// Open(), Write() as often as needed, then Commit(). Anything short of a
// successful Commit() removes the temporary file and leaves the destination
// as it was.
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Starts the replacement of `destination`. Fails when its folder is missing
  // or unwritable, or when the destination exists and is not a regular file.
  // The new file gets the existing destination's permission bits, or
  // owner-only read and write (0600) when there is none.
  bool Open(const std::string& destination);
  bool Write(const unsigned char* data, std::size_t size);
  // Flushes the new content to disk and renames it over the destination.
  bool Commit();

 private:
  void Discard();

  std::string destination_;
  std::string temporaryPath_;
  FileDescriptor file_;
};

}  // namespace qor

#pragma once

#include <string>

#include "store/file_key.h"

namespace velmora::qor_tool {

// Reads the key from the first line of the file at `path` (a trailing CR or
// LF is not part of it), checked like every FileKey. On failure `problem` is
// a Spanish description naming the file, never the key.
bool ReadKeyFile(const std::string& path, velmora::store::FileKey& key, std::string& problem);

}  // namespace velmora::qor_tool

#pragma once

#include <string>

#include "platform/result.h"

// File-level calls: existence, removal, whole-file read and atomic replace.
namespace velmora::platform {

// True when the path names an entry of any kind (file, folder, link).
bool FileExists(const std::string& path);

// Removes the file (never a folder).
Result RemoveFile(const std::string& path);

// Reads the whole file into `contents`. `missing` tells a file that is not
// there apart from one that could not be read.
Result ReadFileContents(const std::string& path, std::string& contents, bool& missing);

// Replaces the file with `contents` through a temporary file in the same
// folder and a rename, so that a failed write leaves the old file whole.
// An existing file keeps its permission bits; a new one gets the usual ones.
Result ReplaceFileContents(const std::string& path, const std::string& contents);

}  // namespace velmora::platform

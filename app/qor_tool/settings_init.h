#pragma once

#include <string>

namespace velmora::qor_tool {

enum class InitOutcome { kCreated, kAlreadyThere, kFailed };

// Creates the settings file at `path` with a new random FileKey, when no file
// is there: missing folders owner-only (0700), the file owner-only (0600).
// An existing file is left untouched. On failure `problem` is a Spanish
// description naming the file; no partial file is left.
InitOutcome CreateSettingsFile(const std::string& path, std::string& problem);

}  // namespace velmora::qor_tool

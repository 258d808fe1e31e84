#pragma once

#include <string>

#include "settings_init.h"

namespace velmora::qor_tool {

// The library `given` on the command line as the full path to write as
// Library=, once it is seen to load as a cipher library with both entry
// points. A relative path is taken from the current folder now, so that the
// setting never depends on where a program is later started. False, with
// `problem` in Spanish naming the path, when it is no such library.
bool CheckLibraryToWrite(const std::string& given, std::string& fullPath, std::string& problem);

// Writes Library= into the settings file at `settingsPath`, which `outcome`
// says init has just created or found; a file just created is removed again
// when the write fails, so that a failed init leaves nothing behind.
bool WriteLibrary(const std::string& settingsPath, const std::string& fullPath, InitOutcome outcome,
                  std::string& problem);

}  // namespace velmora::qor_tool

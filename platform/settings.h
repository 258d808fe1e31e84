#pragma once

#include <string>

#include "platform/result.h"

// Where Velmora keeps its own settings: velmora.ini in the user's configuration
// folder ($XDG_CONFIG_HOME/velmora/, by default ~/.config/velmora/;
// %APPDATA%\Velmora\ on Windows, the user's roaming application data
// folder when APPDATA is empty or relative).
namespace velmora::platform {

inline constexpr const char* kSettingsFileName = "velmora.ini";
inline constexpr const char* kCipherSection = "Cipher";
inline constexpr const char* kFileKeyEntry = "FileKey";
// The full path of the cipher library to load, in the same section; when it
// is missing or empty the library is looked for (see cipher_library.h).
inline constexpr const char* kLibraryEntry = "Library";

std::string SettingsDirectory();
std::string SettingsFilePath();

// The Library= of the settings file at `settingsPath`, in UTF-8 (the file is
// 8-bit ANSI text, as every INI file here); empty when the file or the entry
// is missing. A value too long to be a path is a failure, never cut short
// into another path.
Result ReadLibrarySetting(const std::string& settingsPath, std::string& library);

// Sets Library= in the settings file, creating the file when missing and
// keeping every other line. Refuses a path that the file's 8-bit text cannot
// hold as it is.
Result WriteLibrarySetting(const std::string& settingsPath, const std::string& library);

}  // namespace velmora::platform

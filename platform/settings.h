#pragma once

#include <string>

// Where Velmora keeps its own settings: velmora.ini in the user's configuration
// folder ($XDG_CONFIG_HOME/velmora/, by default ~/.config/velmora/;
// %APPDATA%\Velmora\ on Windows, the user's roaming application data
// folder when APPDATA is empty or relative).
namespace velmora::platform {

inline constexpr const char* kSettingsFileName = "velmora.ini";
inline constexpr const char* kCipherSection = "Cipher";
inline constexpr const char* kFileKeyEntry = "FileKey";

std::string SettingsDirectory();
std::string SettingsFilePath();

}  // namespace velmora::platform

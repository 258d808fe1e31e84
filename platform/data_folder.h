#pragma once

#include <string>

// Where Velmora keeps the data it makes for the user: the backups taken
// before every save. $XDG_DATA_HOME/velmora/copias (by default
// ~/.local/share/velmora/copias); %LOCALAPPDATA%\Velmora\copias on Windows.
namespace velmora::platform {

// The folders below UserDataDirectory(): the program's, then the backups'.
#ifdef _WIN32
inline constexpr const char* kDataFolderName = "Velmora";
#else
inline constexpr const char* kDataFolderName = "velmora";
#endif
inline constexpr const char* kBackupFolderName = "copias";

// The user's data folder the backup folder hangs from ($XDG_DATA_HOME or
// ~/.local/share; %LOCALAPPDATA%). Empty when it cannot be told.
std::string UserDataDirectory();

// UserDataDirectory(), kDataFolderName and kBackupFolderName joined; empty
// when UserDataDirectory() is.
std::string BackupRootDirectory();

}  // namespace velmora::platform

#pragma once

#include <string>
#include <string_view>

// The files of the working directory and how their paths are formed.
namespace velmora::store {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

inline constexpr const char* kParametersFileName = "Qorconf.cfg";
inline constexpr const char* kParametersTemporaryName = "Qorconf.tmp";
inline constexpr const char* kConnectionsFileName = "Qorconex.cfg";
inline constexpr const char* kConnectionsTemporaryName = "Qorconex.tmp";
inline constexpr const char* kMailUserFileName = "config.ini";

// The working directory as given, the separator appended unless it already
// ends in one (so "" gives "/name"), then the file name.
std::string WorkFilePath(std::string_view workDir, std::string_view fileName);

// True when the path names an entry of any kind, file or folder.
bool FileExists(const std::string& path);

}  // namespace velmora::store

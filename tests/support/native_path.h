#pragma once

#include <filesystem>
#include <string>

// A UTF-8 path of the program in the form the standard library's file calls
// read it: as it is on POSIX; on Windows through UTF-8, since the narrow
// constructors would take it in the ANSI code page.
namespace velmora::testing {

std::filesystem::path NativePath(const std::string& path);

}  // namespace velmora::testing

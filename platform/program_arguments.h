#pragma once

#include <string>
#include <vector>

// The program's command-line arguments in UTF-8, as every path inside the
// program is. On POSIX they are main()'s own; on Windows main()'s argv is in
// the ANSI code page, which cannot hold every file name, so they are taken
// from the wide command line instead.
namespace velmora::platform {

std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace velmora::platform

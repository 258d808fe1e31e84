#pragma once

#include <string>
#include <string_view>

namespace velmora::qor_tool {

// An argument as it must be typed into the system's shell to reach a program
// unchanged: left as it is when it holds only characters no shell treats
// specially; otherwise, on POSIX, in single quotes (a quote inside written
// '\''), and on Windows in cmd's double quotes.
std::string ShellQuoted(std::string_view argument);

}  // namespace velmora::qor_tool

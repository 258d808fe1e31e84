#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace velmora::qor_tool {

// No document that describes a change comes near this; more is refused
// unread, so a huge or endless input cannot exhaust memory.
inline constexpr std::size_t kJsonInputLimit = 1024 * 1024;

// Reads the whole document from the file `path`, or from `standardInput`
// when `path` is "-", refusing one longer than kJsonInputLimit. False with
// a Spanish sentence in `problem` otherwise.
bool ReadJsonInput(const std::string& path, std::istream& standardInput, std::string& text,
                   std::string& problem);

}  // namespace velmora::qor_tool

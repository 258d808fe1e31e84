#pragma once

#include <array>
#include <cstddef>

namespace velmora::qor_tool {

// Room for the text of a new settings file.
using SettingsText = std::array<char, 32>;

// Fills `content` with a new settings file, "[Cipher]", CR LF, "FileKey=",
// a fresh random key of 8 ASCII letters mixing both cases, CR LF; returns its
// length. The caller wipes `content` once it is written.
std::size_t NewSettingsText(SettingsText& content);

}  // namespace velmora::qor_tool

#pragma once

#include <string>
#include <string_view>

// The 8-bit texts of the record files and config.ini: the machine's ANSI
// code page on Windows, Windows-1252 (the Western European one) elsewhere.
namespace velmora::platform {

// Every byte becomes one character. The five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081 etc., so that a
// text read and written back unchanged keeps its bytes.
std::string AnsiCodePageToUtf8(std::string_view bytes);

// One byte per character; a character the code page lacks, and every byte
// of malformed UTF-8, becomes "?".
std::string Utf8ToAnsiCodePage(std::string_view utf8);

}  // namespace velmora::platform

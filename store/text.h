#pragma once

#include <string>
#include <string_view>

// Text rules shared by the store and the window. Text inside the program is
// UTF-8; the record files and config.ini hold Windows-1252 bytes.
namespace velmora::store {

// Strips leading and trailing space characters (0x20) only; a NUL, a tab or
// any other character stays.
std::string TrimSpaces(std::string_view text);

// Upper-cases a to z and the Windows-1252 letters that have a capital form
// (á -> Á, ñ -> Ñ, ...); everything else is left as it is. The same rule is
// used when a load compares the two users and when a save does.
std::string UpperCaseAnsi(std::string_view utf8);

// Text boxes count their selections in characters (code points), not bytes.
// A malformed byte counts as one character and decodes to U+FFFD.
int CodePointCount(std::string_view utf8);
std::u32string DecodeCodePoints(std::string_view utf8);
// Code points that cannot be encoded (surrogates, beyond U+10FFFF) become U+FFFD.
std::string EncodeCodePoints(std::u32string_view codePoints);

}  // namespace velmora::store

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::platform {

inline constexpr char32_t kInvalidCodePoint = 0xFFFFFFFF;

// Decodes the UTF-8 character at `position` and moves `position` past it.
// A malformed sequence (bad lead byte, missing continuation, overlong form,
// surrogate, beyond U+10FFFF) yields kInvalidCodePoint and skips one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& position);

// Appends the UTF-8 form of a valid code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace velmora::platform

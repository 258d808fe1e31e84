#pragma once

#include <string>
#include <string_view>

// UTF-8 helpers for text boxes, whose selections count characters (code
// points), not bytes.
namespace velmora::window {

// Number of code points; a malformed byte counts as one.
int CodePointCount(std::string_view utf8);

// Decodes into code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

std::string EncodeUtf8(std::u32string_view codePoints);

}  // namespace velmora::window

/*
 * Converts text between Windows-1252 and UTF-8 by way of code points, with one table serving both
 * directions. Towards UTF-8 a byte indexes the table; on the way back the table is searched and
 * the position found gives the byte. Characters outside the code page become "?".
 */
#include "platform/windows1252.h"

#include <array>
#include <cstdint>

#include "platform/utf8.h"

namespace velmora::platform {
namespace {

// Bytes 0x80 to 0x9F; the rest of the code page equals Latin-1. The
// undefined bytes map to the control character of the same number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOf(std::uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80u];
  return byte;
}

char ByteOf(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(codePoint);
  }
  // U+20AC is found at index 0 and gives byte 0x80; U+2122 at index 25 gives 0x99.
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

std::string AnsiCodePageToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) AppendUtf8(out, CodePointOf(static_cast<std::uint8_t>(byte)));
  return out;
}

std::string Utf8ToAnsiCodePage(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t position = 0;
  // DecodeUtf8 moves position past what it read; the loop ends only through that.
  while (position < utf8.size()) {
    const char32_t codePoint = DecodeUtf8(utf8, position);
    out.push_back(codePoint == kInvalidCodePoint ? '?' : ByteOf(codePoint));
  }
  return out;
}

}  // namespace velmora::platform

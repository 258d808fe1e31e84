/*
 * Decodes a profile file's bytes into characters with their byte offsets, and turns characters
 * back into file bytes or ANSI text. The mark at the start selects the encoding in
 * DecodeProfileText, and the other three functions need that same encoding for their characters to
 * match the decoded ones. Under kAnsi a character is the raw byte value, not a Unicode code point,
 * so characters of different encodings must not be mixed.
 */
#include "platform/profile_text.h"

#include <utility>

#include "platform/secret_text.h"
#include "platform/utf8.h"
#include "platform/windows1252.h"

namespace velmora::platform {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr char32_t kReplacement = 0xFFFD;

void DecodeUtf8Text(ProfileText& text, std::size_t position) {
  // DecodeUtf8 moves `position` past what it read, so the start is recorded before the call.
  while (position < text.bytes.size()) {
    text.offsets.push_back(position);
    const char32_t c = DecodeUtf8(text.bytes, position);
    text.chars.push_back(c == kInvalidCodePoint ? kReplacement : c);
  }
  // One more offset than characters: character i takes up offsets[i] to offsets[i + 1], and an
  // empty text still has one entry.
  text.offsets.push_back(position);
}

char32_t Utf16Unit(const std::string& bytes, std::size_t position) {
  return static_cast<char32_t>(static_cast<unsigned char>(bytes[position])) |
         (static_cast<char32_t>(static_cast<unsigned char>(bytes[position + 1])) << 8);
}

// An odd last byte is no text: it stays after the characters, so that what a
// write adds at the end goes before it and keeps the code units aligned.
void DecodeUtf16LeText(ProfileText& text, std::size_t position) {
  const std::string& bytes = text.bytes;
  while (position + 2 <= bytes.size()) {
    text.offsets.push_back(position);
    const char32_t unit = Utf16Unit(bytes, position);
    position += 2;
    // Bytes 3D D8 00 DE give units 0xD83D and 0xDE00, so 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    // If the second unit is no low surrogate, `position` stays on it and the next round reads it
    // as a character of its own.
    if (unit >= 0xD800 && unit <= 0xDBFF && position + 2 <= bytes.size()) {
      const char32_t low = Utf16Unit(bytes, position);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        text.chars.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        position += 2;
        continue;
      }
    }
    text.chars.push_back(unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
  }
  text.offsets.push_back(position);
}

}  // namespace

ProfileText::~ProfileText() {
  WipeMemory(bytes.data(), bytes.size());
  WipeMemory(chars.data(), chars.size() * sizeof(char32_t));
}

ProfileText DecodeProfileText(std::string bytes) {
  ProfileText text;
  text.bytes = std::move(bytes);
  // No file has more characters than bytes.
  text.chars.reserve(text.bytes.size());
  if (text.bytes.starts_with(kUtf8Mark)) {
    text.encoding = ProfileEncoding::kUtf8;
    DecodeUtf8Text(text, kUtf8Mark.size());
  } else if (text.bytes.starts_with(kUtf16LeMark)) {
    text.encoding = ProfileEncoding::kUtf16Le;
    DecodeUtf16LeText(text, kUtf16LeMark.size());
  } else {
    text.offsets.reserve(text.bytes.size() + 1);
    for (std::size_t i = 0; i < text.bytes.size(); ++i) {
      text.offsets.push_back(i);
      // Without the unsigned cast, byte 0xE9 would become 0xFFFFFFE9 where char is signed.
      text.chars.push_back(static_cast<unsigned char>(text.bytes[i]));
    }
    text.offsets.push_back(text.bytes.size());
  }
  return text;
}

std::u32string ProfileCharsOf(std::string_view ansi, ProfileEncoding encoding) {
  std::u32string chars;
  if (encoding == ProfileEncoding::kAnsi) {
    for (const char c : ansi) chars.push_back(static_cast<unsigned char>(c));
    return chars;
  }
  const std::string utf8 = AnsiCodePageToUtf8(ansi);
  std::size_t position = 0;
  while (position < utf8.size()) chars.push_back(DecodeUtf8(utf8, position));
  return chars;
}

std::string ProfileAnsiOf(std::u32string_view chars, ProfileEncoding encoding) {
  std::string out;
  if (encoding == ProfileEncoding::kAnsi) {
    // Characters decoded as kAnsi are at most 0xFF, so narrowing them gives back the original
    // byte.
    for (const char32_t c : chars) out.push_back(static_cast<char>(c));
    return out;
  }
  std::string utf8;
  for (const char32_t c : chars) AppendUtf8(utf8, c);
  return Utf8ToAnsiCodePage(utf8);
}

std::string ProfileBytesOf(std::u32string_view chars, ProfileEncoding encoding) {
  std::string out;
  for (const char32_t c : chars) {
    switch (encoding) {
      case ProfileEncoding::kAnsi:
        out.push_back(static_cast<char>(c));
        break;
      case ProfileEncoding::kUtf8:
        AppendUtf8(out, c);
        break;
      case ProfileEncoding::kUtf16Le: {
        auto put = [&out](char32_t unit) {
          out.push_back(static_cast<char>(unit & 0xFF));
          out.push_back(static_cast<char>((unit >> 8) & 0xFF));
        };
        // 0x1F600 less 0x10000 is 0xF600: its upper bits (0x3D) give 0xD83D and its low ten
        // (0x200) give 0xDE00, each unit written low byte first.
        if (c >= 0x10000) {
          put(0xD800 + ((c - 0x10000) >> 10));
          put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
          put(c);
        }
        break;
      }
    }
  }
  return out;
}

}  // namespace velmora::platform

#include "store/text.h"

#include "platform/utf8.h"

namespace velmora::store {
namespace {

// The capital of a Windows-1252 letter, or the character itself.
char32_t UpperAnsi(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - (U'a' - U'A');
  if (c >= U'à' && c <= U'þ' && c != U'÷') return c - (U'à' - U'À');
  switch (c) {
    case U'š':
      return U'Š';
    case U'œ':
      return U'Œ';
    case U'ž':
      return U'Ž';
    case U'ÿ':
      return U'Ÿ';
    default:
      return c;
  }
}

constexpr char32_t kReplacementCharacter = U'\uFFFD';

bool Encodable(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

std::string TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string UpperCaseAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t position = 0;
  while (position < utf8.size()) {
    const std::size_t start = position;
    const char32_t c = platform::DecodeUtf8(utf8, position);
    if (c == platform::kInvalidCodePoint) {
      out.append(utf8.substr(start, position - start));  // malformed bytes stay as they are
    } else {
      platform::AppendUtf8(out, UpperAnsi(c));
    }
  }
  return out;
}

std::u32string DecodeCodePoints(std::string_view utf8) {
  std::u32string out;
  std::size_t position = 0;
  while (position < utf8.size()) {
    const char32_t c = platform::DecodeUtf8(utf8, position);
    out.push_back(c == platform::kInvalidCodePoint ? kReplacementCharacter : c);
  }
  return out;
}

int CodePointCount(std::string_view utf8) {
  return static_cast<int>(DecodeCodePoints(utf8).size());
}

std::string EncodeCodePoints(std::u32string_view codePoints) {
  std::string out;
  for (const char32_t c : codePoints) {
    platform::AppendUtf8(out, Encodable(c) ? c : kReplacementCharacter);
  }
  return out;
}

}  // namespace velmora::store

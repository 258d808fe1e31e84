#include "platform/utf8.h"

#include <cstdint>

namespace velmora::platform {
namespace {

struct LeadByte {
  std::size_t length;  // 0: not a lead byte
  char32_t bits;
  char32_t minimum;  // smallest code point this length may encode
};

LeadByte ClassifyLead(std::uint8_t byte) {
  if (byte < 0x80) return {1, byte, 0};
  if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1Fu, 0x80};
  if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0Fu, 0x800};
  if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07u, 0x10000};
  return {0, 0, 0};
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
  const LeadByte lead = ClassifyLead(static_cast<std::uint8_t>(text[position]));
  if (lead.length == 0 || position + lead.length > text.size()) {
    ++position;
    return kInvalidCodePoint;
  }
  char32_t codePoint = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[position + i]);
    if ((next & 0xC0) != 0x80) {
      ++position;
      return kInvalidCodePoint;
    }
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < lead.minimum || surrogate || codePoint > 0x10FFFF) {
    ++position;
    return kInvalidCodePoint;
  }
  position += lead.length;
  return codePoint;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  auto put = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace velmora::platform

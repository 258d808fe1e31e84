/*
 * Converts between UTF-8 and code points, putting U+FFFD in place of what cannot be decoded or
 * encoded. DecodeUtf8 walks the text and learns from DecodeAt how many bytes each step used.
 * CodePointCount is the size of that same result, so counts and positions agree for malformed text
 * too.
 */
#include "window/utf8.h"

#include <cstddef>
#include <cstdint>

namespace velmora::window {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

// Length of the sequence that `lead` starts, 0 when it cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80U) return 1;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of values below 0x80;
  // leads above 0xF4 would exceed U+10FFFF.
  if (lead >= 0xC2U && lead <= 0xDFU) return 2;
  if (lead >= 0xE0U && lead <= 0xEFU) return 3;
  if (lead >= 0xF0U && lead <= 0xF4U) return 4;
  return 0;
}

// Decodes the sequence at `pos`, or returns U+FFFD with `length` 1.
char32_t DecodeAt(std::string_view utf8, std::size_t pos, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(utf8[pos]);
  const std::size_t expected = SequenceLength(lead);
  // Stays 1 on each failing return, so decoding resumes at the very next byte and a bad lead does
  // not swallow valid characters behind it.
  length = 1;
  // A sequence cut off by the end of the text fails here before any byte past the end is read: a
  // final E2 82 gives two U+FFFD, one per byte.
  if (expected == 0 || pos + expected > utf8.size()) return kReplacement;
  if (expected == 1) return lead;
  static constexpr unsigned char kLeadMask[] = {0, 0, 0x1FU, 0x0FU, 0x07U};
  // The lead gives the top bits and each continuation byte adds six: C3 B1 starts as 3 and becomes
  // 3 * 64 + 0x31 = 0xF1.
  char32_t value = lead & kLeadMask[expected];
  for (std::size_t i = 1; i < expected; ++i) {
    const auto next = static_cast<unsigned char>(utf8[pos + i]);
    if (!IsContinuation(next)) return kReplacement;
    value = (value << 6U) | (next & 0x3FU);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, values past the Unicode range and surrogates: E0 80 80 decodes to 0,
  // which is below the 0x800 that three bytes require.
  if (value < kSmallest[expected] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return kReplacement;
  }
  length = expected;
  return value;
}

void AppendUnit(std::string& out, std::uint32_t unit) { out.push_back(static_cast<char>(unit)); }

}  // namespace

int CodePointCount(std::string_view utf8) { return static_cast<int>(DecodeUtf8(utf8).size()); }

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t length = 1;
    out.push_back(DecodeAt(utf8, pos, length));
    pos += length;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string out;
  for (char32_t c : codePoints) {
    auto cp = static_cast<std::uint32_t>(c);
    // Replaced before the length is chosen, so a lone surrogate such as U+D800 is written as the
    // three bytes EF BF BD.
    if (cp > 0x10FFFFU || (cp >= 0xD800U && cp <= 0xDFFFU)) cp = kReplacement;
    if (cp < 0x80U) {
      AppendUnit(out, cp);
    } else if (cp < 0x800U) {
      AppendUnit(out, 0xC0U | (cp >> 6U));
      AppendUnit(out, 0x80U | (cp & 0x3FU));
    } else if (cp < 0x10000U) {
      AppendUnit(out, 0xE0U | (cp >> 12U));
      AppendUnit(out, 0x80U | ((cp >> 6U) & 0x3FU));
      AppendUnit(out, 0x80U | (cp & 0x3FU));
    } else {
      AppendUnit(out, 0xF0U | (cp >> 18U));
      AppendUnit(out, 0x80U | ((cp >> 12U) & 0x3FU));
      AppendUnit(out, 0x80U | ((cp >> 6U) & 0x3FU));
      AppendUnit(out, 0x80U | (cp & 0x3FU));
    }
  }
  return out;
}

}  // namespace velmora::window

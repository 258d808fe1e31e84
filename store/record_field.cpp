/*
 * Converts between values and their bytes inside a packed record, for text fields and 16-bit
 * integers. Nothing here checks bounds: the caller's offset and width must lie within the record.
 */
#include "store/record_field.h"

#include <algorithm>

#include "platform/windows1252.h"

namespace velmora::store {

std::string ReadTextField(std::span<const std::uint8_t> record, FieldSpan field) {
  const auto bytes = record.subspan(field.offset, field.width);
  return platform::AnsiCodePageToUtf8(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void WriteTextField(std::span<std::uint8_t> record, FieldSpan field, std::string_view utf8) {
  // Converted before the cut, so the width counts Windows-1252 characters: "ñ" takes two bytes in
  // UTF-8 but one here, and is never split.
  const std::string ansi = platform::Utf8ToAnsiCodePage(utf8);
  const auto bytes = record.subspan(field.offset, field.width);
  const std::size_t kept = std::min(ansi.size(), field.width);
  std::transform(ansi.begin(), ansi.begin() + static_cast<std::ptrdiff_t>(kept), bytes.begin(),
                 [](char c) { return static_cast<std::uint8_t>(c); });
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(kept), bytes.end(), std::uint8_t{' '});
}

std::int16_t ReadInt16(std::span<const std::uint8_t> record, std::size_t offset) {
  // The low byte comes first: 0x34, 0x12 gives 0x1234, and 0xFF, 0xFF gives -1.
  const auto value = static_cast<std::uint16_t>(record[offset] | (record[offset + 1] << 8));
  return static_cast<std::int16_t>(value);
}

void WriteInt16(std::span<std::uint8_t> record, std::size_t offset, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  record[offset] = static_cast<std::uint8_t>(bits & 0xFF);
  record[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

}  // namespace velmora::store

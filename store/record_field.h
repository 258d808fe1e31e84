#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// How values lie in the packed records: fixed-width Windows-1252 text fields
// and little-endian int16 fields, addressed by offset and width.
namespace velmora::store {

struct FieldSpan {
  std::size_t offset;
  std::size_t width;
};

// All `width` characters of the field as UTF-8, filling spaces included.
std::string ReadTextField(std::span<const std::uint8_t> record, FieldSpan field);

// The text in Windows-1252, cut at the width, filled out with spaces.
void WriteTextField(std::span<std::uint8_t> record, FieldSpan field, std::string_view utf8);

std::int16_t ReadInt16(std::span<const std::uint8_t> record, std::size_t offset);
void WriteInt16(std::span<std::uint8_t> record, std::size_t offset, std::int16_t value);

}  // namespace velmora::store

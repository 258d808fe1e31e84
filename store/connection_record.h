#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::store {

// One 315-byte record of Qorconex.cfg, held as its bytes so that the fields the
// program does not use stay with their slot byte for byte.
class ConnectionRecord {
 public:
  static constexpr std::size_t kSize = 315;
  static constexpr std::size_t kTypeWidth = 5;
  static constexpr std::size_t kTextWidth = 50;  // ConnectionName, Server, Address

  ConnectionRecord();  // all bytes zero

  std::int16_t RecordNumber() const;
  void SetRecordNumber(std::int16_t value);

  // Field texts as UTF-8, every character of the field, filling spaces included.
  std::string Type() const;
  std::string ConnectionName() const;
  std::string Server() const;
  std::string Address() const;

  // Fixed-width rule: cut at the field's width, filled out with spaces;
  // characters that Windows-1252 lacks become "?".
  void SetType(std::string_view utf8);
  void SetConnectionName(std::string_view utf8);
  void SetServer(std::string_view utf8);
  void SetAddress(std::string_view utf8);

  std::int16_t Port() const;
  void SetPort(std::int16_t value);

  std::array<std::uint8_t, kSize>& bytes() { return bytes_; }
  const std::array<std::uint8_t, kSize>& bytes() const { return bytes_; }

  bool operator==(const ConnectionRecord&) const = default;

 private:
  std::array<std::uint8_t, kSize> bytes_{};
};

}  // namespace velmora::store

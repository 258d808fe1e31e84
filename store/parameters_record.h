#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::store {

// The single record of Qorconf.cfg, held as its 1298 bytes so that every field
// the program does not use is carried through byte for byte.
class ParametersRecord {
 public:
  static constexpr std::size_t kSize = 1298;
  static constexpr std::size_t kTextWidth = 25;  // User, Password, RasUser, RasPassword

  ParametersRecord();  // all bytes zero

  // Field texts as UTF-8, all 25 characters, filling spaces included.
  std::string User() const;
  std::string Password() const;
  std::string RasUser() const;
  std::string RasPassword() const;

  // Stores the text by the fixed-width rule: first 25 characters, filled out
  // with spaces; characters that Windows-1252 lacks become "?".
  void SetUser(std::string_view utf8);
  void SetPassword(std::string_view utf8);
  void SetRasUser(std::string_view utf8);
  void SetRasPassword(std::string_view utf8);

  std::array<std::uint8_t, kSize>& bytes() { return bytes_; }
  const std::array<std::uint8_t, kSize>& bytes() const { return bytes_; }

  bool operator==(const ParametersRecord&) const = default;

 private:
  std::array<std::uint8_t, kSize> bytes_{};
};

}  // namespace velmora::store

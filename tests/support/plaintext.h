#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Plain forms of the two record files, built byte by byte from the layout so
// that the fixtures do not depend on the record classes under test. Texts are
// Windows-1252 bytes; carried fields hold a pattern that differs per slot.
namespace velmora::window::testing {

inline constexpr std::size_t kParametersSize = 1298;
inline constexpr std::size_t kConnectionSize = 315;

struct ParametersFields {
  std::string user;
  std::string password;
  std::string rasUser;
  std::string rasPassword;
};

struct ConnectionFields {
  std::int16_t number;
  std::string type;
  std::string name;
  std::string server;
  std::string address;
  std::int16_t port;
};

// A text field of `width` bytes: the value, filled out with spaces.
std::string FixedField(const std::string& value, std::size_t width);

std::string ParametersPlain(const ParametersFields& fields);
std::string ConnectionsPlain(const std::vector<ConnectionFields>& records);

// Reading plain forms back.
std::string FieldAt(const std::string& plain, std::size_t offset, std::size_t width);
std::int16_t Int16At(const std::string& plain, std::size_t offset);
// The bytes of the parameters record that belong to no used field.
std::string CarriedParameters(const std::string& plain);
// The carried bytes of record `slot` (from 1) of a connections plain form.
std::string CarriedOfRecord(const std::string& plain, int slot);

// Field offsets of a connection record.
inline constexpr std::size_t kNumberOffset = 0;
inline constexpr std::size_t kTypeOffset = 4;
inline constexpr std::size_t kNameOffset = 9;
inline constexpr std::size_t kServerOffset = 59;
inline constexpr std::size_t kAddressOffset = 109;
inline constexpr std::size_t kPortOffset = 159;

// Field offsets of the parameters record; all four are 25 wide.
inline constexpr std::size_t kUserOffset = 0;
inline constexpr std::size_t kPasswordOffset = 25;
inline constexpr std::size_t kRasUserOffset = 77;
inline constexpr std::size_t kRasPasswordOffset = 102;

}  // namespace velmora::window::testing

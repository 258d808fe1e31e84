/*
 * Builds record images by filling each record with a byte pattern and then writing the known
 * fields over it at fixed offsets. The bytes left showing are the carried ones, which the last two
 * functions cut out so that a test can compare them before and after a save.
 */
#include "plaintext.h"

namespace velmora::window::testing {
namespace {

constexpr std::size_t kParameterTextWidth = 25;

char Pattern(std::size_t seed, std::size_t index) {
  // The seed moves the whole sequence: seed 101 at index 2 gives 3737 + 26 + 5 = 3768, kept as
  // 184.
  return static_cast<char>((seed * 37 + index * 13 + 5) & 0xFFU);
}

void Put(std::string& plain, std::size_t offset, const std::string& bytes) {
  // Replaces as many bytes as it inserts, so later offsets stay valid.
  plain.replace(offset, bytes.size(), bytes);
}

void PutInt16(std::string& plain, std::size_t offset, std::int16_t value) {
  // Low byte first, whatever the host's order: -2 is 0xFFFE and is stored as FE FF.
  const auto bits = static_cast<std::uint16_t>(value);
  plain[offset] = static_cast<char>(bits & 0xFFU);
  plain[offset + 1] = static_cast<char>(bits >> 8U);
}

std::string FilledWithPattern(std::size_t size, std::size_t seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = Pattern(seed, i);
  return bytes;
}

}  // namespace

std::string FixedField(const std::string& value, std::size_t width) {
  // Cuts as well as pads: at width 5, "abcdefg" becomes "abcde" and "ab" gains three spaces.
  std::string field = value.substr(0, width);
  field.resize(width, ' ');
  return field;
}

std::string ParametersPlain(const ParametersFields& fields) {
  std::string plain = FilledWithPattern(kParametersSize, 1);
  Put(plain, kUserOffset, FixedField(fields.user, kParameterTextWidth));
  Put(plain, kPasswordOffset, FixedField(fields.password, kParameterTextWidth));
  Put(plain, kRasUserOffset, FixedField(fields.rasUser, kParameterTextWidth));
  Put(plain, kRasPasswordOffset, FixedField(fields.rasPassword, kParameterTextWidth));
  return plain;
}

std::string ConnectionsPlain(const std::vector<ConnectionFields>& records) {
  std::string plain;
  std::size_t slot = 0;
  for (const ConnectionFields& record : records) {
    // Slots count from 1, so the first record uses seed 101 and the next 102.
    std::string bytes = FilledWithPattern(kConnectionSize, 100 + ++slot);
    PutInt16(bytes, kNumberOffset, record.number);
    Put(bytes, kTypeOffset, FixedField(record.type, 5));
    Put(bytes, kNameOffset, FixedField(record.name, 50));
    Put(bytes, kServerOffset, FixedField(record.server, 50));
    Put(bytes, kAddressOffset, FixedField(record.address, 50));
    PutInt16(bytes, kPortOffset, record.port);
    plain += bytes;
  }
  return plain;
}

std::string FieldAt(const std::string& plain, std::size_t offset, std::size_t width) {
  return plain.substr(offset, width);
}

std::int16_t Int16At(const std::string& plain, std::size_t offset) {
  // Going through unsigned bytes keeps a low byte of 0x80 or more from sign-extending over the
  // high one.
  const auto low = static_cast<std::uint8_t>(plain.at(offset));
  const auto high = static_cast<std::uint8_t>(plain.at(offset + 1));
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8U)));
}

std::string CarriedParameters(const std::string& plain) {
  // Skips the fields at 0 to 49 and 77 to 126, leaving 27 + 1171 bytes.
  return plain.substr(50, kRasUserOffset - 50) + plain.substr(127);
}

std::string CarriedOfRecord(const std::string& plain, int slot) {
  // Slot 2 starts at byte 315; slot 0 would wrap to a huge offset and make substr() throw.
  const std::size_t start = static_cast<std::size_t>(slot - 1) * kConnectionSize;
  const std::string record = plain.substr(start, kConnectionSize);
  return record.substr(2, 2) + record.substr(161);
}

}  // namespace velmora::window::testing

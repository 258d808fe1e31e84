#include "tests/store/store_fixture.h"

#include <algorithm>

#include "qor/qor.h"
#include "tests/support/file_contents.h"
#include "tests/support/pattern_bytes.h"
#include "tests/support/scratch_directory.h"

namespace velmora::store::testing {

void PutField(Bytes& record, std::size_t offset, std::size_t width, const std::string& text) {
  for (std::size_t i = 0; i < width; ++i) {
    record.at(offset + i) = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
  }
}

void PutInt16(Bytes& record, std::size_t offset, int value) {
  const auto bits = static_cast<std::uint16_t>(value);
  record.at(offset) = static_cast<std::uint8_t>(bits & 0xFF);
  record.at(offset + 1) = static_cast<std::uint8_t>(bits >> 8);
}

int GetInt16(const Bytes& record, std::size_t offset) {
  const auto bits = static_cast<std::uint16_t>(record.at(offset) | (record.at(offset + 1) << 8));
  return static_cast<std::int16_t>(bits);
}

Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t size) {
  const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
  return Bytes(first, first + static_cast<std::ptrdiff_t>(size));
}

Bytes Concat(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Bytes ParametersPlain(unsigned seed) {
  Bytes record = velmora::testing::PatternBytes(1298, seed);
  const std::string tag = std::to_string(seed);
  PutField(record, 0, 25, "usuario" + tag);
  PutField(record, 25, 25, "clave" + tag);
  PutField(record, 77, 25, "ras" + tag);
  PutField(record, 102, 25, "claveras" + tag);
  return record;
}

void PutShown(Bytes& record, int recordNumber, const ShownConnection& shown) {
  PutInt16(record, 0, recordNumber);
  PutField(record, 4, 5, shown.type);
  PutField(record, 9, 50, shown.name);
  PutField(record, 59, 50, shown.server);
  PutField(record, 109, 50, shown.address);
  PutInt16(record, 159, shown.port);
}

Bytes ConnectionPlain(unsigned seed, int recordNumber, const ShownConnection& shown) {
  Bytes record = velmora::testing::PatternBytes(315, seed);
  PutShown(record, recordNumber, shown);
  return record;
}

void Encipher(const std::string& cfgPath, const Bytes& plain, const std::string& key) {
  velmora::testing::ScratchDirectory scratch;
  const std::string plainPath = scratch.File("plain");
  velmora::testing::WriteBytes(plainPath, plain);
  ASSERT_NE(::EncryptFile(plainPath.c_str(), cfgPath.c_str(), key.c_str()), 0) << cfgPath;
}

Bytes Decipher(const std::string& cfgPath, const std::string& key) {
  velmora::testing::ScratchDirectory scratch;
  const std::string plainPath = scratch.File("plain");
  EXPECT_NE(::DecryptFile(cfgPath.c_str(), plainPath.c_str(), key.c_str()), 0) << cfgPath;
  return velmora::testing::ReadBytes(plainPath);
}

void StoreTest::ExpectEntries(const std::vector<std::string>& names) const {
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(dir_.Entries(), sorted);
}

}  // namespace velmora::store::testing

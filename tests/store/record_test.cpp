#include <gtest/gtest.h>

#include <string>

#include "store/connection_record.h"
#include "store/parameters_record.h"
#include "tests/store/store_fixture.h"
#include "tests/support/pattern_bytes.h"

namespace velmora::store {
namespace {

using testing::Bytes;
using testing::PutField;

template <typename Record>
Bytes BytesOf(const Record& record) {
  return Bytes(record.bytes().begin(), record.bytes().end());
}

template <typename Record>
Record FromBytes(const Bytes& bytes) {
  Record record;
  std::copy(bytes.begin(), bytes.end(), record.bytes().begin());
  return record;
}

TEST(ParametersRecordTest, FieldsLieAtTheirOffsets) {
  struct Case {
    const char* name;
    void (ParametersRecord::*set)(std::string_view);
    std::string (ParametersRecord::*get)() const;
    std::size_t offset;
  };
  const Case cases[] = {
      {"User", &ParametersRecord::SetUser, &ParametersRecord::User, 0},
      {"Password", &ParametersRecord::SetPassword, &ParametersRecord::Password, 25},
      {"RasUser", &ParametersRecord::SetRasUser, &ParametersRecord::RasUser, 77},
      {"RasPassword", &ParametersRecord::SetRasPassword, &ParametersRecord::RasPassword, 102},
  };
  const Bytes original = velmora::testing::PatternBytes(ParametersRecord::kSize, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = FromBytes<ParametersRecord>(original);
    (record.*c.set)("valor");
    Bytes expected = original;
    PutField(expected, c.offset, 25, "valor");
    EXPECT_EQ(BytesOf(record), expected) << "only the field's 25 bytes change";
    EXPECT_EQ((record.*c.get)(), "valor" + std::string(20, ' '));
  }
}

TEST(ConnectionRecordTest, FieldsLieAtTheirOffsets) {
  struct Case {
    const char* name;
    void (ConnectionRecord::*set)(std::string_view);
    std::string (ConnectionRecord::*get)() const;
    std::size_t offset;
    std::size_t width;
  };
  const Case cases[] = {
      {"Type", &ConnectionRecord::SetType, &ConnectionRecord::Type, 4, 5},
      {"ConnectionName", &ConnectionRecord::SetConnectionName, &ConnectionRecord::ConnectionName, 9,
       50},
      {"Server", &ConnectionRecord::SetServer, &ConnectionRecord::Server, 59, 50},
      {"Address", &ConnectionRecord::SetAddress, &ConnectionRecord::Address, 109, 50},
  };
  const Bytes original = velmora::testing::PatternBytes(ConnectionRecord::kSize, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = FromBytes<ConnectionRecord>(original);
    (record.*c.set)("ab");
    Bytes expected = original;
    PutField(expected, c.offset, c.width, "ab");
    EXPECT_EQ(BytesOf(record), expected);
    EXPECT_EQ((record.*c.get)(), "ab" + std::string(c.width - 2, ' '));
  }
}

TEST(ConnectionRecordTest, NumbersAreLittleEndianInt16) {
  struct Case {
    std::int16_t value;
    std::uint8_t low;
    std::uint8_t high;
  };
  const Case cases[] = {{80, 0x50, 0x00},
                        {-1, 0xFF, 0xFF},
                        {32767, 0xFF, 0x7F},
                        {-32768, 0x00, 0x80},
                        {0x1234, 0x34, 0x12}};
  const Bytes original = velmora::testing::PatternBytes(ConnectionRecord::kSize, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto record = FromBytes<ConnectionRecord>(original);
    record.SetPort(c.value);
    record.SetRecordNumber(c.value);
    Bytes expected = original;
    expected[159] = c.low;
    expected[160] = c.high;
    expected[0] = c.low;
    expected[1] = c.high;
    EXPECT_EQ(BytesOf(record), expected);
    EXPECT_EQ(record.Port(), c.value);
    EXPECT_EQ(record.RecordNumber(), c.value);
  }
}

TEST(FixedWidthFieldTest, CutsFillsAndConverts) {
  struct Case {
    const char* name;
    std::string text;
    std::string stored;  // the 25 bytes in the file
  };
  const Case cases[] = {
      {"exact width", std::string(25, 'x'), std::string(25, 'x')},
      {"one too long loses its last character", std::string(25, 'x') + "y", std::string(25, 'x')},
      {"thirty characters keep the first 25", "abcdefghijklmnopqrstuvwxyz0123",
       "abcdefghijklmnopqrstuvwxy"},
      {"empty gives spaces", "", std::string(25, ' ')},
      {"Windows-1252 letters are one byte each", "Peña€",
       "Pe\xF1"
       "a\x80" +
           std::string(20, ' ')},
      {"cut counts characters, not UTF-8 bytes", std::string(24, 'x') + "ñz",
       std::string(24, 'x') + "\xF1"},
      {"characters the code page lacks become ?", "Ωmega", "?mega" + std::string(20, ' ')},
      {"inner spaces and NUL stay", std::string(" a\0b", 4),
       std::string(" a\0b", 4) + std::string(21, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParametersRecord record;
    record.SetUser(c.text);
    const Bytes field(record.bytes().begin(), record.bytes().begin() + 25);
    EXPECT_EQ(std::string(field.begin(), field.end()), c.stored);
    EXPECT_EQ(record.bytes()[25], 0) << "the next field is untouched";
  }
}

TEST(FixedWidthFieldTest, ReadingGivesEveryCharacterAndSavesBackTheSameBytes) {
  // All 256 byte values over the four text fields of a record, read as text
  // and stored again: the bytes must come back unchanged.
  const Bytes original = velmora::testing::PatternBytes(ParametersRecord::kSize, 0);
  auto record = FromBytes<ParametersRecord>(original);
  ParametersRecord copy = record;
  copy.SetUser(record.User());
  copy.SetPassword(record.Password());
  copy.SetRasUser(record.RasUser());
  copy.SetRasPassword(record.RasPassword());
  EXPECT_EQ(BytesOf(copy), original);

  ParametersRecord spaced;
  spaced.SetUser("ab");
  EXPECT_EQ(spaced.User().size(), 25U) << "filling spaces are part of the text read";
}

}  // namespace
}  // namespace velmora::store

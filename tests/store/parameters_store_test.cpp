#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/text.h"
#include "tests/store/store_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/pattern_bytes.h"

namespace velmora::store::testing {
namespace {

using velmora::testing::ReadBytes;

Bytes BytesOf(const ParametersRecord& record) {
  return Bytes(record.bytes().begin(), record.bytes().end());
}

class ParametersStoreTest : public StoreTest {
 protected:
  std::string Cfg() const { return Path("Qorconf.cfg"); }

  ParametersRecord Load(const Bytes& plain) {
    Encipher(Cfg(), plain);
    ParametersRecord record;
    EXPECT_TRUE(store_.GetParameters(workDir(), record));
    return record;
  }
};

TEST_F(ParametersStoreTest, LoadReadsTheWholeRecordAndEnciphersItBack) {
  const Bytes plain = ParametersPlain(5);
  Encipher(Cfg(), plain);
  const Bytes cipherBefore = ReadBytes(Cfg());

  ParametersRecord record;
  ASSERT_TRUE(store_.GetParameters(workDir(), record));
  EXPECT_EQ(BytesOf(record), plain);
  EXPECT_EQ(TrimSpaces(record.User()), "usuario5");
  EXPECT_EQ(TrimSpaces(record.Password()), "clave5");
  EXPECT_EQ(TrimSpaces(record.RasUser()), "ras5");
  EXPECT_EQ(TrimSpaces(record.RasPassword()), "claveras5");

  EXPECT_TRUE(sink_.messages.empty());
  ExpectEntries({"Qorconf.cfg"});
  EXPECT_NE(ReadBytes(Cfg()), cipherBefore) << "a successful read rewrites the file";
  EXPECT_EQ(Decipher(Cfg()), plain);
}

TEST_F(ParametersStoreTest, LongerPlainFormIsKeptUntilTheNextSave) {
  const Bytes plain = Concat({ParametersPlain(6), velmora::testing::PatternBytes(102, 99)});
  ParametersRecord record = Load(plain);
  EXPECT_EQ(BytesOf(record), Slice(plain, 0, 1298));
  EXPECT_EQ(Decipher(Cfg()), plain) << "the read enciphers back every byte it found";

  ASSERT_TRUE(store_.SaveParameters(workDir(), record, "u", "p", "", ""));
  EXPECT_EQ(Decipher(Cfg()).size(), 1298U);
}

TEST_F(ParametersStoreTest, SaveSetsTheFieldsByTheirRules) {
  struct Case {
    const char* name;
    std::string user, password, rasUser, rasPassword;
    std::string storedUser, storedPassword;                       // bytes in the file
    std::optional<std::string> storedRasUser, storedRasPassword;  // nullopt: kept
  };
  const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
  const Case cases[] = {
      {"all four set, trimmed and cut", "  abc  ", thirty, " r1 ", " p1 ", "abc",
       thirty.substr(0, 25), "r1", "p1"},
      {"blank RAS boxes keep the stored pair", "u", "p", "", "", "u", "p", std::nullopt,
       std::nullopt},
      {"RAS boxes of spaces keep the stored pair", "u", "p", "   ", "  ", "u", "p", std::nullopt,
       std::nullopt},
      {"only the RAS user keeps the stored pair", "u", "p", "nuevo", "", "u", "p", std::nullopt,
       std::nullopt},
      {"only the RAS password keeps the stored pair", "u", "p", " ", "nueva", "u", "p",
       std::nullopt, std::nullopt},
      {"blank user and password are stored as spaces", "  ", "", "", "", "", "", std::nullopt,
       std::nullopt},
      {"Windows-1252 text, ? for what it lacks", "Núñez", "Ωx€", "", "",
       "N\xFA\xF1"
       "ez",
       "?x\x80", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes original = ParametersPlain(7);
    ParametersRecord record = Load(original);
    ASSERT_TRUE(
        store_.SaveParameters(workDir(), record, c.user, c.password, c.rasUser, c.rasPassword));
    Bytes expected = original;
    PutField(expected, 0, 25, c.storedUser);
    PutField(expected, 25, 25, c.storedPassword);
    if (c.storedRasUser) PutField(expected, 77, 25, *c.storedRasUser);
    if (c.storedRasPassword) PutField(expected, 102, 25, *c.storedRasPassword);
    EXPECT_EQ(Decipher(Cfg()), expected);
    EXPECT_EQ(BytesOf(record), expected) << "the record in memory is what was saved";
    ExpectEntries({"Qorconf.cfg"});
    EXPECT_TRUE(sink_.messages.empty());
  }
}

TEST_F(ParametersStoreTest, LoadThenSaveUnchangedKeepsEveryByte) {
  Bytes original = ParametersPlain(9);
  // Shown fields with 8-bit bytes, the undefined ones included.
  PutField(original, 0, 25,
           "Pe\xF1"
           "a");
  PutField(original, 25, 25,
           "cl\x81v\x9D"
           "e\x8D\x8F\x90");
  ParametersRecord record = Load(original);
  ASSERT_TRUE(store_.SaveParameters(workDir(), record, TrimSpaces(record.User()),
                                    TrimSpaces(record.Password()), TrimSpaces(record.RasUser()),
                                    TrimSpaces(record.RasPassword())));
  EXPECT_EQ(Decipher(Cfg()), original);

  ParametersRecord again;
  ASSERT_TRUE(store_.GetParameters(workDir(), again));
  EXPECT_EQ(BytesOf(again), original);
}

TEST_F(ParametersStoreTest, SaveWritesFromMemoryWithoutReadingTheFile) {
  // Whatever the file holds, even bytes no key opens, the save does not look.
  velmora::testing::WriteBytes(Cfg(), velmora::testing::PatternBytes(700, 1));
  ParametersRecord record;
  record.bytes().fill(0xA5);
  ASSERT_TRUE(store_.SaveParameters(workDir(), record, "u", "p", "r", "s"));
  Bytes expected(1298, 0xA5);
  PutField(expected, 0, 25, "u");
  PutField(expected, 25, 25, "p");
  PutField(expected, 77, 25, "r");
  PutField(expected, 102, 25, "s");
  EXPECT_EQ(Decipher(Cfg()), expected);
  ExpectEntries({"Qorconf.cfg"});
}

}  // namespace
}  // namespace velmora::store::testing

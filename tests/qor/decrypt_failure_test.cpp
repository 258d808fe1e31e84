// Deciphering input that must not authenticate: nothing is written, an
// existing destination stays as it was, and no temporary file is left.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "arbitrary_bytes.h"
#include "file_header.h"
#include "kdf_params.h"
#include "qor/qor.h"
#include "sealed_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace qor_test {
namespace {

using velmora::testing::Exists;
#ifndef _WIN32
using velmora::testing::PermissionBits;
#endif
using velmora::testing::ReadText;
using velmora::testing::ScratchDirectory;
using velmora::testing::TryReadText;
using velmora::testing::WriteText;

using velmora::testing::kTestKey;
// Put in an existing destination before the call and compared after it, so that an overwrite or a
// truncation shows.
const std::string kOldPlaintext = "the plaintext of a previous cycle";

// Works on its own copy, so the caller's sealed bytes stay intact. XOR with 0x01 guarantees a
// changed byte (0x41 becomes 0x40), and at() throws on an offset past the end instead of writing
// outside the string.
std::string FlipBit(std::string bytes, std::size_t offset) {
  bytes.at(offset) = static_cast<char>(bytes.at(offset) ^ 0x01);
  return bytes;
}

// Unlike FlipBit, this changes nothing when the byte already holds the value. CraftedHeaderTest
// passes kFormatVersion through it in the rows that are about the limits only.
std::string SetByte(std::string bytes, std::size_t offset, std::uint8_t value) {
  bytes.at(offset) = static_cast<char>(value);
  return bytes;
}

// One way to spoil deciphering: a function from the sealed bytes to the damaged ones, and the key
// to open them with. The key defaults to the sealing key, so a row names one only when the key
// itself is what is wrong.
struct DamageCase {
  const char* name;
  std::function<std::string(const std::string& sealed)> damage;
  const char* key = kTestKey;
};

const std::vector<DamageCase>& DamageCases() {
  using S = const std::string&;
  // The tag ends the file, so size - kTagSize - 1 is the last ciphertext byte and size - 1 lies in
  // the tag. The cuts stop one byte short of a boundary or right on it: kHeaderSize + kTagSize - 1
  // leaves one byte too few for a header and a tag.
  static const std::vector<DamageCase> cases = {
      {"wrong key", [](S s) { return s; }, "AbCdEfGx"},
      {"key of another case", [](S s) { return s; }, "abcdefgh"},
      {"magic", [](S s) { return FlipBit(s, qor::kMagicOffset); }},
      {"newer version",
       [](S s) { return SetByte(s, qor::kVersionOffset, qor::kFormatVersion + 1); }},
      {"version zero", [](S s) { return SetByte(s, qor::kVersionOffset, 0); }},
      // Still within the accepted bounds: caught by authentication alone.
      {"opslimit", [](S s) { return FlipBit(s, qor::kOpsLimitOffset); }},
      {"memlimit",
       [](S s) {
         return WithUint64(s, qor::kMemLimitOffset, qor::kDefaultKdfParams.memLimit * 2);
       }},
      {"salt", [](S s) { return FlipBit(s, qor::kSaltOffset + 7); }},
      {"nonce", [](S s) { return FlipBit(s, qor::kNonceOffset + 23); }},
      {"first ciphertext byte", [](S s) { return FlipBit(s, qor::kHeaderSize); }},
      {"last ciphertext byte", [](S s) { return FlipBit(s, s.size() - qor::kTagSize - 1); }},
      {"tag", [](S s) { return FlipBit(s, s.size() - 1); }},
      {"empty file", [](S) { return std::string(); }},
      {"one byte", [](S s) { return s.substr(0, 1); }},
      {"header cut short", [](S s) { return s.substr(0, qor::kHeaderSize - 1); }},
      {"header only", [](S s) { return s.substr(0, qor::kHeaderSize); }},
      {"tag cut short", [](S s) { return s.substr(0, qor::kHeaderSize + qor::kTagSize - 1); }},
      {"last byte missing", [](S s) { return s.substr(0, s.size() - 1); }},
      {"byte appended", [](S s) { return s + '\0'; }},
      {"ciphertext without its header", [](S s) { return s.substr(qor::kHeaderSize); }},
      {"plain file", [](S) { return ArbitraryBytes(1298, 11); }},
      {"plain text", [](S) { return std::string("[Cipher]\r\nFileKey=AbCdEfGh\r\n"); }},
  };
  return cases;
}

// The second axis of the test: whether a file already sits at the output path.
struct Destination {
  const char* name;
  bool exists;
};

// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of their types. Without them a failure would print the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const Destination& d, std::ostream* out) { *out << d.name; }

class DamagedInputTest : public ::testing::TestWithParam<std::tuple<DamageCase, Destination>> {};

TEST_P(DamagedInputTest, WritesNothing) {
  const auto& [damageCase, destination] = GetParam();
  ScratchDirectory folder;
  const std::string sealedPath =
      SealFile(folder, "Qorconf.cfg", ArbitraryBytes(1298, 10), kTestKey);
  const std::string tmp = folder.File("Qorconf.tmp");
  const std::string damaged = damageCase.damage(ReadText(sealedPath));
  WriteText(sealedPath, damaged);
#ifdef _WIN32
  // Declared outside the block that fills it, because it is compared in another block after the
  // call.
  std::string oldSecurity;
#endif
  // The plaintext that SealFile enciphers stays in the folder as Qorconf.cfg.plain, so it belongs
  // in the listing. The vectors are compared element by element: the names must be in order, and
  // one stray temporary fails the test.
  std::vector<std::string> expected{"Qorconf.cfg", "Qorconf.cfg.plain"};
  if (destination.exists) {
    WriteText(tmp, kOldPlaintext);
#ifdef _WIN32
    velmora::testing::GrantEveryoneRead(tmp);
#else
    // The mode is checked again after the call, so a destination that kept its text but lost its
    // permissions still fails.
    ASSERT_EQ(::chmod(tmp.c_str(), 0640), 0);
#endif
    expected = {"Qorconf.cfg", "Qorconf.cfg.plain", "Qorconf.tmp"};
#ifdef _WIN32
    // Read after the grant, so the baseline includes the access just added.
    oldSecurity = velmora::testing::DaclText(tmp);
#endif
  }

  EXPECT_EQ(DecryptFile(sealedPath.c_str(), tmp.c_str(), damageCase.key), 0);

  // The damaged source must survive as well: a failed call may neither alter nor remove it.
  EXPECT_EQ(TryReadText(sealedPath), damaged);
  EXPECT_EQ(folder.Entries(), expected);
  if (destination.exists) {
    EXPECT_EQ(TryReadText(tmp), kOldPlaintext);
#ifdef _WIN32
    EXPECT_EQ(velmora::testing::DaclText(tmp), oldSecurity);
#else
    EXPECT_EQ(PermissionBits(tmp), mode_t{0640});
#endif
  }
}

// Builds the test name from both axes: "wrong key" with "no_destination" gives
// wrong_key_no_destination. Names must be unique within the suite, so two damage names that differ
// only in punctuation would collide.
std::string CaseName(const ::testing::TestParamInfo<DamagedInputTest::ParamType>& info) {
  std::string name = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
  for (char& c : name) {
    // isalnum() is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      c = '_';
    }
  }
  return name;
}

// Every damage runs against both destination states, so 22 damages make 44 tests.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedInputTest,
                         ::testing::Combine(::testing::ValuesIn(DamageCases()),
                                            ::testing::Values(Destination{"no_destination", false},
                                                              Destination{"old_destination",
                                                                          true})),
                         CaseName);

// A header of another version, or whose KDF demands are out of bounds, is refused before any key is
// derived: a crafted file cannot make the reader spend memory or time first.
TEST(CraftedHeaderTest, OutOfBoundsKdfParametersAreRefusedBeforeDerivation) {
  struct Case {
    const char* name;
    std::uint64_t opsLimit;
    std::uint64_t memLimit;
    // Defaults to the current version, so the rows about limits are not refused for their version
    // instead.
    std::uint8_t version = qor::kFormatVersion;
  };
  // Apart from "both zero", each row spoils one field and keeps the others at default values, so a
  // refusal points to that field. The rows one step past a bound catch a comparison that is off by
  // one.
  const Case cases[] = {
      {"opslimit above the ceiling", qor::kMaxKdfParams.opsLimit + 1,
       qor::kDefaultKdfParams.memLimit},
      {"memlimit above the ceiling", qor::kDefaultKdfParams.opsLimit,
       qor::kMaxKdfParams.memLimit + 1},
      {"opslimit below the floor", qor::kMinKdfParams.opsLimit - 1,
       qor::kDefaultKdfParams.memLimit},
      {"memlimit below the floor", qor::kDefaultKdfParams.opsLimit,
       qor::kMinKdfParams.memLimit - 1},
      {"opslimit at its largest", UINT64_MAX, qor::kDefaultKdfParams.memLimit},
      {"memlimit at its largest", qor::kDefaultKdfParams.opsLimit, UINT64_MAX},
      {"both zero", 0, 0},
      {"newer version", qor::kDefaultKdfParams.opsLimit, qor::kDefaultKdfParams.memLimit,
       qor::kFormatVersion + 1},
  };
  ScratchDirectory folder;
  const std::string sealedPath = SealFile(folder, "sealed.cfg", ArbitraryBytes(315, 12), kTestKey);
  const std::string tmp = folder.File("out.tmp");
  // The loop overwrites the file, so each row starts again from this intact copy; otherwise the
  // damage of earlier rows would add up.
  const std::string sealed = ReadText(sealedPath);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string withLimits = WithUint64(WithUint64(sealed, qor::kOpsLimitOffset, c.opsLimit),
                                              qor::kMemLimitOffset, c.memLimit);
    WriteText(sealedPath, SetByte(withLimits, qor::kVersionOffset, c.version));
    // A key already in the cache could keep the count level without any refusal, so the cache is
    // emptied before the baseline is read.
    qor_clear_key_cache();
    const auto before = qor_derivation_count();
    EXPECT_EQ(DecryptFile(sealedPath.c_str(), tmp.c_str(), kTestKey), 0);
    EXPECT_EQ(qor_derivation_count(), before);
    // No row may create the output, so one path serves them all.
    EXPECT_FALSE(Exists(tmp));
  }
}

}  // namespace
}  // namespace qor_test

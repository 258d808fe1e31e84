// Files enciphered once and committed under data/: today's library must
// still open them, and what it writes now must carry the same header fields.
// A change of header layout or key-derivation defaults that still round-trips
// with itself fails here, before existing .cfg files stop opening.
//
// The files were made with the qor tool (`qor encrypt --key-file`) under the
// fixtures' test key; the .plain files are the bytes they hold: a parameters
// record and the connections of the sample working directory.

#include <gtest/gtest.h>

#include <string>

#include "file_header.h"
#include "qor/qor.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace qor_test {
namespace {

using velmora::testing::ReadText;
using velmora::testing::ScratchDirectory;
using velmora::testing::TryReadText;
using velmora::testing::WriteText;

using velmora::testing::kTestKey;

std::string DataFile(const std::string& name) {
  return std::string(QOR_TEST_DATA_DIR) + "/" + name;
}

struct FrozenFile {
  const char* cfg;
  const char* plain;
  std::size_t plainSize;
};

const FrozenFile kFrozenFiles[] = {
    {"Qorconf.cfg", "Qorconf.plain", 1298},
    {"Qorconex.cfg", "Qorconex.plain", 6 * 315},
};

class FrozenFileTest : public ::testing::TestWithParam<FrozenFile> {
 protected:
  std::string Cfg() const { return DataFile(GetParam().cfg); }
  std::string Plain() const { return ReadText(DataFile(GetParam().plain)); }

  ScratchDirectory folder_;
};

TEST_P(FrozenFileTest, OpensToTheBytesItWasMadeFrom) {
  ASSERT_EQ(Plain().size(), GetParam().plainSize) << "the committed plain file is damaged";
  const std::string opened = folder_.File("opened.tmp");

  ASSERT_NE(DecryptFile(Cfg().c_str(), opened.c_str(), kTestKey), 0);
  EXPECT_EQ(TryReadText(opened), Plain());
}

TEST_P(FrozenFileTest, DoesNotOpenUnderAnotherKey) {
  const std::string opened = folder_.File("opened.tmp");
  EXPECT_EQ(DecryptFile(Cfg().c_str(), opened.c_str(), "AbCdEfGH"), 0);
  EXPECT_FALSE(TryReadText(opened));
}

TEST_P(FrozenFileTest, NewFilesKeepTheFrozenHeaderFields) {
  const std::string source = folder_.File("plain.tmp");
  const std::string sealed = folder_.File("sealed.cfg");
  WriteText(source, Plain());
  ASSERT_NE(EncryptFile(source.c_str(), sealed.c_str(), kTestKey), 0);

  const std::string frozen = ReadText(Cfg());
  const std::string fresh = ReadText(sealed);
  ASSERT_EQ(fresh.size(), frozen.size());
  // Magic, version and both key-derivation limits, byte for byte; salt and
  // nonce are fresh for every file and sit where they sat.
  EXPECT_EQ(fresh.substr(0, qor::kSaltOffset), frozen.substr(0, qor::kSaltOffset));
  EXPECT_NE(fresh.substr(qor::kSaltOffset, qor::kHeaderSize - qor::kSaltOffset),
            frozen.substr(qor::kSaltOffset, qor::kHeaderSize - qor::kSaltOffset));
}

INSTANTIATE_TEST_SUITE_P(Committed, FrozenFileTest, ::testing::ValuesIn(kFrozenFiles),
                         [](const ::testing::TestParamInfo<FrozenFile>& param) {
                           std::string name = param.param.cfg;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace qor_test

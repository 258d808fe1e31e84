// Enciphering and deciphering that work: content, fresh nonces, in-place
// calls and the permission bits of what they write.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>
#include <vector>

#include "arbitrary_bytes.h"
#include "file_header.h"
#include "qor/qor.h"
#include "sealed_file.h"
#include "size_limits.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace qor_test {
namespace {

#ifndef _WIN32
using velmora::testing::PermissionBits;
#endif
using velmora::testing::ReadText;
using velmora::testing::ScratchDirectory;
using velmora::testing::TryReadText;
using velmora::testing::WriteText;

using velmora::testing::kTestKey;

// The parameter is the plaintext size in bytes.
class RoundTripTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  ScratchDirectory folder_;
};

TEST_P(RoundTripTest, DecryptGivesBackTheBytesThatWereEnciphered) {
  // The size doubles as the seed, so the content is repeatable and a failing size can be run again
  // with the same bytes.
  const std::string plain = ArbitraryBytes(GetParam(), static_cast<unsigned>(GetParam()));
  const std::string source = folder_.File("plain.tmp");
  const std::string sealed = folder_.File("sealed.cfg");
  const std::string opened = folder_.File("opened.tmp");
  WriteText(source, plain);

  ASSERT_NE(EncryptFile(source.c_str(), sealed.c_str(), kTestKey), 0);
  ASSERT_NE(DecryptFile(sealed.c_str(), opened.c_str(), kTestKey), 0);

  EXPECT_EQ(TryReadText(opened), plain);
  EXPECT_EQ(TryReadText(source), plain);
  const auto cipher = TryReadText(sealed);
  ASSERT_TRUE(cipher);
  // The length must match exactly. An empty plaintext still gives a file of header and tag.
  EXPECT_EQ(cipher->size(), qor::kHeaderSize + plain.size() + qor::kTagSize);
  // Searching for an empty string succeeds at position 0, so the check would fail for the size 0.
  if (!plain.empty()) {
    EXPECT_EQ(cipher->find(plain), std::string::npos) << "plaintext visible in the file";
  }
  // The complete listing is compared, so a temporary left behind by either call would fail the
  // test.
  EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"opened.tmp", "plain.tmp", "sealed.cfg"}));
}

// Empty, one parameters record, 26 connection records, one byte past them,
// and the largest file either call accepts.
INSTANTIATE_TEST_SUITE_P(Sizes, RoundTripTest,
                         ::testing::Values(std::size_t{0}, std::size_t{1298}, std::size_t{8190},
                                           std::size_t{8191}, qor::kMaxPlaintextSize));

class CipherFileTest : public ::testing::Test {
 protected:
  // Unlike SealFile, this returns the enciphered bytes and not the path. The file stays in the
  // folder under `name`, beside its ".plain" source.
  std::string Seal(const std::string& plain, const std::string& name) {
    return ReadText(SealFile(folder_, name, plain, kTestKey));
  }

  ScratchDirectory folder_;
};

TEST_F(CipherFileTest, EveryEncryptionUsesAFreshNonce) {
  const std::string plain = ArbitraryBytes(1298, 1);
  const std::string first = Seal(plain, "first.cfg");
  const std::string second = Seal(plain, "second.cfg");
  ASSERT_EQ(first.size(), second.size());
  // Both files are sealed with the same key text, and the cache lets them share a derived key as
  // well. The nonce is then what keeps the two keystreams apart; repeating it would expose how the
  // plaintexts relate.
  EXPECT_NE(first.substr(qor::kNonceOffset, std::tuple_size_v<qor::Nonce>),
            second.substr(qor::kNonceOffset, std::tuple_size_v<qor::Nonce>));
  EXPECT_NE(first.substr(qor::kHeaderSize), second.substr(qor::kHeaderSize));
}

TEST_F(CipherFileTest, SourceAndDestinationMayBeTheSameFile) {
  const std::string plain = ArbitraryBytes(8190, 2);
  const std::string path = folder_.File("Qorconex.cfg");
  WriteText(path, plain);

  // This works only if the source has been read completely before the destination is replaced.
  ASSERT_NE(EncryptFile(path.c_str(), path.c_str(), kTestKey), 0);
  EXPECT_NE(TryReadText(path), plain);
  ASSERT_NE(DecryptFile(path.c_str(), path.c_str(), kTestKey), 0);
  EXPECT_EQ(TryReadText(path), plain);
  // Working in place must not leave a second file either.
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"Qorconex.cfg"});
}

TEST_F(CipherFileTest, ReplacesAnExistingDestination) {
  const std::string cfg = folder_.File("Qorconf.cfg");
  const std::string tmp = folder_.File("Qorconf.tmp");
  Seal(ArbitraryBytes(1298, 3), "Qorconf.cfg");
  // The old content is over 4000 bytes and the new one 1298, so writing over it without cutting it
  // off would leave a tail that the comparison finds.
  WriteText(tmp, "an older, longer plaintext left from before " + std::string(4000, 'x'));
  const std::string newer = ArbitraryBytes(1298, 4);
  WriteText(folder_.File("newer"), newer);

  ASSERT_NE(DecryptFile(cfg.c_str(), tmp.c_str(), kTestKey), 0);
  EXPECT_EQ(TryReadText(tmp), ArbitraryBytes(1298, 3));
  // The enciphered file exists already too, so this covers replacement in the other direction.
  ASSERT_NE(EncryptFile(folder_.File("newer").c_str(), cfg.c_str(), kTestKey), 0);
  ASSERT_NE(DecryptFile(cfg.c_str(), tmp.c_str(), kTestKey), 0);
  EXPECT_EQ(TryReadText(tmp), newer);
}

#ifdef _WIN32
// The Windows form of 0600: a protected DACL for the current user alone.
TEST_F(CipherFileTest, NewDestinationsAreOwnerOnly) {
  const std::string cfg = folder_.File("Qorconf.cfg");
  const std::string tmp = folder_.File("Qorconf.tmp");
  Seal(ArbitraryBytes(1298, 5), "Qorconf.cfg");
  velmora::testing::GrantEveryoneRead(cfg);  // whatever the source's DACL

  ASSERT_NE(DecryptFile(cfg.c_str(), tmp.c_str(), kTestKey), 0);
  EXPECT_TRUE(velmora::testing::IsOwnerOnly(tmp)) << velmora::testing::DaclText(tmp);
  // The copy does not exist yet, so encryption is checked for a new destination just as decryption
  // was above.
  ASSERT_NE(EncryptFile(tmp.c_str(), folder_.File("copy.cfg").c_str(), kTestKey), 0);
  EXPECT_TRUE(velmora::testing::IsOwnerOnly(folder_.File("copy.cfg")));
}

TEST_F(CipherFileTest, ExistingDestinationsKeepTheirSecurity) {
  const std::string cfg = folder_.File("Qorconf.cfg");
  const std::string tmp = folder_.File("Qorconf.tmp");
  Seal(ArbitraryBytes(1298, 6), "Qorconf.cfg");
  // The destination has to exist beforehand, or it would count as new and become owner-only.
  WriteText(tmp, "old");
  velmora::testing::GrantEveryoneRead(tmp);
  velmora::testing::GrantEveryoneRead(cfg);
  const std::string shared = velmora::testing::DaclText(cfg);
  // Two empty texts would compare equal and prove nothing.
  ASSERT_FALSE(shared.empty());

  ASSERT_NE(DecryptFile(cfg.c_str(), tmp.c_str(), kTestKey), 0);
  EXPECT_EQ(velmora::testing::DaclText(tmp), shared);
  ASSERT_NE(EncryptFile(tmp.c_str(), cfg.c_str(), kTestKey), 0);
  EXPECT_EQ(velmora::testing::DaclText(cfg), shared);
  // With one path for both, the file's own DACL must survive its replacement.
  ASSERT_NE(EncryptFile(cfg.c_str(), cfg.c_str(), kTestKey), 0);
  EXPECT_EQ(velmora::testing::DaclText(cfg), shared);
}
#else
TEST_F(CipherFileTest, NewDestinationsAreOwnerOnly) {
  const std::string cfg = folder_.File("Qorconf.cfg");
  const std::string tmp = folder_.File("Qorconf.tmp");
  Seal(ArbitraryBytes(1298, 5), "Qorconf.cfg");
  ::chmod(cfg.c_str(), 0644);  // whatever the source's bits, the new file is 0600

  ASSERT_NE(DecryptFile(cfg.c_str(), tmp.c_str(), kTestKey), 0);
  // The source was made 0644 above, so 0600 shows that its bits were not copied.
  EXPECT_EQ(PermissionBits(tmp), mode_t{0600});
  ASSERT_NE(EncryptFile(tmp.c_str(), folder_.File("copy.cfg").c_str(), kTestKey), 0);
  EXPECT_EQ(PermissionBits(folder_.File("copy.cfg")), mode_t{0600});
}

TEST_F(CipherFileTest, ExistingDestinationsKeepTheirPermissionBits) {
  const std::string cfg = folder_.File("Qorconf.cfg");
  const std::string tmp = folder_.File("Qorconf.tmp");
  Seal(ArbitraryBytes(1298, 6), "Qorconf.cfg");
  // The modes cover reading by the group, reading by others, and a file its owner may not write.
  // For 0400, opening the destination for writing would be refused to an ordinary user, yet the
  // calls must succeed.
  for (const mode_t mode : {mode_t{0640}, mode_t{0604}, mode_t{0400}}) {
    // The trace prints the mode in decimal: 0640 appears as 416, 0604 as 388 and 0400 as 256.
    SCOPED_TRACE(mode);
    WriteText(tmp, "old");
    // chmod sets the bits exactly, whereas those of a newly created file depend on the umask.
    ASSERT_EQ(::chmod(tmp.c_str(), mode), 0);
    ASSERT_EQ(::chmod(cfg.c_str(), mode), 0);

    ASSERT_NE(DecryptFile(cfg.c_str(), tmp.c_str(), kTestKey), 0);
    EXPECT_EQ(PermissionBits(tmp), mode);
    ASSERT_NE(EncryptFile(tmp.c_str(), cfg.c_str(), kTestKey), 0);
    EXPECT_EQ(PermissionBits(cfg), mode);
    ASSERT_NE(EncryptFile(cfg.c_str(), cfg.c_str(), kTestKey), 0);
    EXPECT_EQ(PermissionBits(cfg), mode);
    // Both files become writable for the owner again, so a read-only mode does not carry over into
    // the next round's WriteText.
    ASSERT_EQ(::chmod(tmp.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(cfg.c_str(), 0600), 0);
  }
}
#endif

}  // namespace
}  // namespace qor_test

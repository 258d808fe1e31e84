// The derived-key cache, observed through the derivation counter: how many
// Argon2id runs each sequence of calls costs, and that a cached key is never
// handed out for the wrong key text, salt or parameters.

#include "key_cache.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "arbitrary_bytes.h"
#include "file_header.h"
#include "kdf_params.h"
#include "qor/qor.h"
#include "sealed_file.h"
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

// The key cache belongs to the library and outlasts a single test, so it is emptied before and
// after. A key left over from another test would turn an expected count of one derivation into
// zero.
class KeyCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { qor_clear_key_cache(); }
  void TearDown() override { qor_clear_key_cache(); }

  // Enciphers `plain` into the file `name`; returns its path.
  std::string Seal(const std::string& name, const std::string& plain, const char* key = kTestKey) {
    return SealFile(folder_, name, plain, key);
  }

  // The plaintext goes to the file "opened" in the test's folder. Every call uses that same name,
  // so a test that checks the content has to read it before the next successful call.
  bool Opens(const std::string& path, const char* key = kTestKey) {
    return DecryptFile(path.c_str(), folder_.File("opened").c_str(), key) != 0;
  }

  // The salt is read from the file itself, as raw bytes at its place in the header, so two files
  // can be compared without asking the cache. substr throws if the file ends before kSaltOffset.
  static std::string SaltOf(const std::string& path) {
    return ReadText(path).substr(qor::kSaltOffset, std::tuple_size_v<qor::Salt>);
  }

  // Derivations made while running `calls`.
  template <typename Calls>
  static unsigned long long DerivationsDuring(Calls calls) {
    // The result is a difference, so derivations spent earlier on preparing files do not count.
    const auto before = qor_derivation_count();
    calls();
    return qor_derivation_count() - before;
  }

  ScratchDirectory folder_;
};

TEST_F(KeyCacheTest, ColdEncryptDerivesOnceAndDecryptingItsFileDerivesNothing) {
  std::string sealed;
  EXPECT_EQ(DerivationsDuring([&] { sealed = Seal("Qorconf.cfg", ArbitraryBytes(1298, 30)); }), 1u);
  EXPECT_EQ(DerivationsDuring([&] { EXPECT_TRUE(Opens(sealed)); }), 0u);
  qor_clear_key_cache();
  // The same file costs a derivation again once the cache is empty, which shows that the zero
  // above came from the cache.
  EXPECT_EQ(DerivationsDuring([&] { EXPECT_TRUE(Opens(sealed)); }), 1u);
}

TEST_F(KeyCacheTest, EncryptReusesTheSaltOfADecryptedFile) {
  const std::string first = Seal("first.cfg", ArbitraryBytes(315, 31));
  qor_clear_key_cache();
  // Sealing left nothing behind after the clear, so this decryption is what brings the first
  // file's salt and key into the cache for the encryption below.
  ASSERT_TRUE(Opens(first));
  std::string second;
  EXPECT_EQ(DerivationsDuring([&] { second = Seal("second.cfg", ArbitraryBytes(315, 32)); }), 0u);
  EXPECT_EQ(SaltOf(second), SaltOf(first));
  EXPECT_TRUE(Opens(second));
}

// Loading a working directory deciphers and re-enciphers both record files;
// saving enciphers both again. Two files with salts of their own cost two
// derivations; afterwards they share one salt, so the next process pays one.
TEST_F(KeyCacheTest, LoadAndSaveOfTwoFilesDerivesAtMostTwiceThenOnce) {
  const std::string a = Seal("Qorconf.cfg", ArbitraryBytes(1298, 33));
  // Without this clear, sealing the second file would reuse the salt of the first, and the check
  // that the salts differ would fail.
  qor_clear_key_cache();
  const std::string b = Seal("Qorconex.cfg", ArbitraryBytes(8190, 34));
  qor_clear_key_cache();
  ASSERT_NE(SaltOf(a), SaltOf(b));
  const std::string aTmp = folder_.File("Qorconf.tmp");
  const std::string bTmp = folder_.File("Qorconex.tmp");

  const auto loadAndSave = [&] {
    EXPECT_NE(DecryptFile(a.c_str(), aTmp.c_str(), kTestKey), 0);
    EXPECT_NE(EncryptFile(aTmp.c_str(), a.c_str(), kTestKey), 0);
    EXPECT_NE(DecryptFile(b.c_str(), bTmp.c_str(), kTestKey), 0);
    EXPECT_NE(EncryptFile(bTmp.c_str(), b.c_str(), kTestKey), 0);
    EXPECT_NE(EncryptFile(aTmp.c_str(), a.c_str(), kTestKey), 0);
    EXPECT_NE(EncryptFile(bTmp.c_str(), b.c_str(), kTestKey), 0);
  };
  // Deciphering a derives for its salt and deciphering b for the other, which makes two. The four
  // encryptions find a cached key for the same key text and add none.
  EXPECT_LE(DerivationsDuring(loadAndSave), 2u);
  // The last two calls encipher both files from the same cache state, so they end up with one
  // salt.
  EXPECT_EQ(SaltOf(a), SaltOf(b));

  qor_clear_key_cache();
  // With one shared salt, deciphering a derives the key and the other five calls find it cached.
  EXPECT_EQ(DerivationsDuring(loadAndSave), 1u);
  EXPECT_EQ(TryReadText(aTmp), ArbitraryBytes(1298, 33));
  EXPECT_EQ(TryReadText(bTmp), ArbitraryBytes(8190, 34));
}

TEST_F(KeyCacheTest, ColdEncryptionsPickFreshSalts) {
  const std::string first = Seal("first.cfg", "x");
  // An encryption with a warm cache takes over the cached salt, so the clear is what forces a new
  // one here. Plaintext and key text are equal, leaving chance as the source of the difference.
  qor_clear_key_cache();
  const std::string second = Seal("second.cfg", "x");
  EXPECT_NE(SaltOf(first), SaltOf(second));
}

// A cached key must never open a file for a key text it was not derived from.
TEST_F(KeyCacheTest, KeysOfOtherKeyTextsAreNeverReused) {
  const std::string sealed = Seal("Qorconf.cfg", ArbitraryBytes(1298, 35));
  // The wrong keys vary in last character, letter case and length, so a lookup that ignored case
  // or compared just a prefix would show up as a missing derivation.
  for (const char* other : {"AbCdEfGx", "abcdefgh", "AbCdEfG", "AbCdEfGhA"}) {
    SCOPED_TRACE(other);
    // A wrong key is noticed when the tag fails to verify, which needs a derived key first. Hence
    // each refusal costs one derivation.
    EXPECT_EQ(DerivationsDuring([&] { EXPECT_FALSE(Opens(sealed, other)); }), 1u);
  }
  std::string otherSealed;
  EXPECT_EQ(DerivationsDuring([&] { otherSealed = Seal("other.cfg", "data", "ZyXwVuTs"); }), 1u);
  EXPECT_NE(SaltOf(otherSealed), SaltOf(sealed));
  EXPECT_FALSE(Opens(otherSealed, kTestKey));
  EXPECT_TRUE(Opens(sealed, kTestKey));
}

// Writes a valid file under other (still accepted) KDF parameters, as another
// writer of the format might.
std::string SealWithParams(const std::string& plain, const char* key, const qor::KdfParams& kdf) {
  // Header bytes that no statement below sets stay zero.
  std::string header(qor::kHeaderSize, '\0');
  std::copy(qor::kMagic.begin(), qor::kMagic.end(), header.begin() + qor::kMagicOffset);
  header[qor::kVersionOffset] = static_cast<char>(qor::kFormatVersion);
  // The inner call stores opsLimit and the outer one stores memLimit in the copy it returns.
  header = WithUint64(WithUint64(header, qor::kOpsLimitOffset, kdf.opsLimit), qor::kMemLimitOffset,
                      kdf.memLimit);
  // The pointer is taken after the last assignment to header, since assigning the string again
  // could move its buffer.
  auto* bytes = reinterpret_cast<unsigned char*>(header.data());
  randombytes_buf(bytes + qor::kSaltOffset, std::tuple_size_v<qor::Salt>);
  randombytes_buf(bytes + qor::kNonceOffset, std::tuple_size_v<qor::Nonce>);
  std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES> derived{};
  EXPECT_EQ(crypto_pwhash(derived.data(), derived.size(), key, std::strlen(key),
                          bytes + qor::kSaltOffset, kdf.opsLimit,
                          static_cast<std::size_t>(kdf.memLimit), crypto_pwhash_ALG_ARGON2ID13),
            0);
  std::string sealed(plain.size() + qor::kTagSize, '\0');
  // The whole header is passed as associated data, so it must be complete by now: changing any of
  // its bytes later makes decryption fail. The output length pointer may be null because the
  // length is known, plaintext plus tag.
  EXPECT_EQ(crypto_aead_xchacha20poly1305_ietf_encrypt(
                reinterpret_cast<unsigned char*>(sealed.data()), nullptr,
                reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), bytes,
                qor::kHeaderSize, nullptr, bytes + qor::kNonceOffset, derived.data()),
            0);
  return header + sealed;
}

TEST_F(KeyCacheTest, HeaderParametersAreHonouredAndNewFilesUseTheDefaults) {
  // SealWithParams calls libsodium directly, so the library must be initialised first. sodium_init
  // returns 1 when that has already happened, which is why the test is for at least 0.
  ASSERT_GE(sodium_init(), 0);
  // One more pass than the default makes the parameters differ while the memory needed stays the
  // same.
  const qor::KdfParams other{qor::kDefaultKdfParams.opsLimit + 1, qor::kDefaultKdfParams.memLimit};
  ASSERT_TRUE(qor::IsAcceptable(other));
  const std::string path = folder_.File("other.cfg");
  WriteText(path, SealWithParams("written elsewhere", kTestKey, other));

  EXPECT_EQ(DerivationsDuring([&] { EXPECT_TRUE(Opens(path)); }), 1u);
  EXPECT_EQ(TryReadText(folder_.File("opened")), "written elsewhere");
  // The cached key belongs to other parameters; a new file gets its own.
  EXPECT_EQ(DerivationsDuring([&] { Seal("new.cfg", "new"); }), 1u);
  const std::string header = ReadText(folder_.File("new.cfg"));
  // Reusing the salt here would mean that the cache had ignored the parameters its key was derived
  // with.
  EXPECT_NE(SaltOf(folder_.File("new.cfg")), SaltOf(path));
  EXPECT_EQ(Uint64At(header, qor::kOpsLimitOffset), qor::kDefaultKdfParams.opsLimit);
  EXPECT_EQ(Uint64At(header, qor::kMemLimitOffset), qor::kDefaultKdfParams.memLimit);
}

// The cache holds kKeyCacheCapacity keys and forgets the least recently used.
TEST_F(KeyCacheTest, EvictsTheLeastRecentlyUsedKey) {
  std::vector<std::string> keys;
  std::vector<std::string> files;
  // Each key text is new and takes a place of its own, "KeyTextA" for file0, "KeyTextB" for file1
  // and so on, until the cache is exactly full.
  for (std::size_t i = 0; i < qor::kKeyCacheCapacity; ++i) {
    keys.push_back("KeyText" + std::string(1, static_cast<char>('A' + i)));
    files.push_back(Seal("file" + std::to_string(i), "content", keys.back().c_str()));
  }
  ASSERT_TRUE(Opens(files[0], keys[0].c_str()));  // now files[1]'s key is the oldest in use
  keys.emplace_back("KeyTextZ");
  // One key more than the cache can hold, so this call pushes one out.
  files.push_back(Seal("newest", "content", keys.back().c_str()));

  // The order of these checks matters. The first two are hits and evict nothing, while opening
  // files[1] derives a key and would push out another, so it comes last.
  EXPECT_EQ(DerivationsDuring([&] { EXPECT_TRUE(Opens(files[0], keys[0].c_str())); }), 0u);
  EXPECT_EQ(DerivationsDuring([&] { EXPECT_TRUE(Opens(files.back(), keys.back().c_str())); }), 0u);
  EXPECT_EQ(DerivationsDuring([&] { EXPECT_TRUE(Opens(files[1], keys[1].c_str())); }), 1u);
}

// The threads share the cache but no files, so a failure points at the library's shared state.
TEST_F(KeyCacheTest, ConcurrentCallsRoundTrip) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 6;
  std::vector<std::thread> threads;
  // Each thread writes just its own element, so the counters need no lock. They are read after the
  // joins.
  std::vector<int> failures(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Threads 0 and 2 share one key text and threads 1 and 3 the other, so calls compete both
      // for the same key and for different ones.
      const char* key = t % 2 == 0 ? kTestKey : "HgFeDcBa";
      const std::string plain = ArbitraryBytes(1298, static_cast<unsigned>(40 + t));
      const std::string base = folder_.File("thread" + std::to_string(t));
      WriteText(base + ".plain", plain);
      for (int round = 0; round < kRounds; ++round) {
        // Rounds 0 and 3 empty the cache while other threads may be in the middle of a call.
        if (round % 3 == 0) {
          qor_clear_key_cache();
        }
        // The chain stops at the first step that fails, so a round adds at most one failure.
        if (EncryptFile((base + ".plain").c_str(), (base + ".cfg").c_str(), key) == 0 ||
            DecryptFile((base + ".cfg").c_str(), (base + ".tmp").c_str(), key) == 0 ||
            TryReadText(base + ".tmp") != plain) {
          ++failures[static_cast<std::size_t>(t)];
        }
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
}

}  // namespace
}  // namespace qor_test

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "file_header.h"
#include "kdf_params.h"
#include "secure_buffer.h"

namespace qor {

inline constexpr std::size_t kKeyCacheCapacity = 8;

// Derived keys of this process, so that the decrypt-then-encrypt of every read
// and the encrypt of every save do not each pay for an Argon2id run.
//
// Entries are found by a keyed hash of the key text (the text itself is never
// kept), the salt and the KDF parameters. Key material lives in locked memory
// and is wiped on eviction, on Clear() and at exit. At most kKeyCacheCapacity
// entries are kept; the least recently used one goes first. Thread-safe.
class KeyCache {
 public:
  static KeyCache& Instance();

  // The key for a file with this salt and these parameters; derives it on a
  // miss. `key` must hold kKeySize bytes.
  bool KeyForDecryption(std::string_view keyText, const Salt& salt, const KdfParams& params,
                        SecureBuffer& key);

  // A key for a new file: the salt and key of the newest derivation for this
  // key text and these parameters, or a fresh random salt and a new derivation.
  bool KeyForEncryption(std::string_view keyText, const KdfParams& params, Salt& salt,
                        SecureBuffer& key);

  void Clear();

 private:
  using Tag = std::array<unsigned char, crypto_generichash_BYTES>;

  struct Entry {
    Tag tag{};
    KdfParams params;
    Salt salt{};
    SecureBuffer key;
    std::uint64_t derivedAt = 0;
    std::uint64_t usedAt = 0;
  };

  KeyCache();

  bool TagOf(std::string_view keyText, Tag& tag) const;
  Entry* Find(const Tag& tag, const Salt& salt, const KdfParams& params);
  Entry* FindNewest(const Tag& tag, const KdfParams& params);
  Entry* Derive(std::string_view keyText, const Tag& tag, const Salt& salt,
                const KdfParams& params);
  bool Hand(Entry& entry, SecureBuffer& key);
  void EvictLeastRecentlyUsed();

  std::mutex mutex_;
  // Random per process: the tags say nothing about the key text outside it.
  SecureBuffer tagKey_;
  std::vector<Entry> entries_;
  std::uint64_t clock_ = 0;
};

}  // namespace qor

#pragma once

#include <sodium.h>

#include <cstdint>

namespace qor {

// Argon2id cost parameters, as stored in every file header.
struct KdfParams {
  std::uint64_t opsLimit = 0;
  std::uint64_t memLimit = 0;

  bool operator==(const KdfParams&) const = default;
};

// What this library writes.
inline constexpr KdfParams kDefaultKdfParams{crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                             crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};

// What it accepts from a header. The floor is what it writes, so nothing
// weaker is ever trusted; the ceiling keeps a crafted file from demanding
// unbounded memory or time before it has been authenticated.
inline constexpr KdfParams kMinKdfParams = kDefaultKdfParams;
inline constexpr KdfParams kMaxKdfParams{crypto_pwhash_argon2id_OPSLIMIT_MODERATE,
                                         crypto_pwhash_argon2id_MEMLIMIT_MODERATE};

constexpr bool IsAcceptable(const KdfParams& params) {
  return params.opsLimit >= kMinKdfParams.opsLimit && params.opsLimit <= kMaxKdfParams.opsLimit &&
         params.memLimit >= kMinKdfParams.memLimit && params.memLimit <= kMaxKdfParams.memLimit;
}

}  // namespace qor

/*
 * Checks the buffer size and cost parameters, then has libsodium stretch the key text into the
 * buffer, counting runs process-wide.
 */
#include "key_derivation.h"

#include <atomic>

namespace qor {
namespace {

std::atomic<unsigned long long> derivations{0};

}  // namespace

bool DeriveKey(std::string_view keyText, const Salt& salt, const KdfParams& params,
               SecureBuffer& key) {
  if (key.size() != kKeySize || !IsAcceptable(params)) {
    return false;
  }
  // Calls refused above are not counted. Relaxed order is enough, as the counter guards no other
  // data.
  derivations.fetch_add(1, std::memory_order_relaxed);
  return crypto_pwhash(key.data(), key.size(), keyText.data(), keyText.size(), salt.data(),
                       params.opsLimit, static_cast<std::size_t>(params.memLimit),
                       crypto_pwhash_ALG_ARGON2ID13) == 0;
}

unsigned long long DerivationCount() { return derivations.load(std::memory_order_relaxed); }

}  // namespace qor

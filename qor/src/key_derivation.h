#pragma once

#include <string_view>

#include "file_header.h"
#include "kdf_params.h"
#include "secure_buffer.h"

namespace qor {

inline constexpr std::size_t kKeySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;

// Runs Argon2id over the key text into `key` (kKeySize bytes). False when the
// derivation fails, e.g. for lack of memory.
bool DeriveKey(std::string_view keyText, const Salt& salt, const KdfParams& params,
               SecureBuffer& key);

// Argon2id runs of this process so far, failed ones included.
unsigned long long DerivationCount();

}  // namespace qor

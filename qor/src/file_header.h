#pragma once

#include <sodium.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "kdf_params.h"

namespace qor {

// The enciphered file, all integers little-endian:
//
//   offset  size  field
//   ------  ----  ---------------------------------------------------------
//        0     4  magic "QORE"
//        4     1  format version (1)
//        5     8  Argon2id opslimit
//       13     8  Argon2id memlimit (bytes)
//       21    16  Argon2id salt
//       37    24  XChaCha20-Poly1305 nonce
//       61     n  ciphertext of the n plaintext bytes
//     61+n    16  Poly1305 tag
//
// The 61 header bytes are the AEAD's associated data, so a change to any of
// them fails authentication just as a change to the ciphertext does.

using Salt = std::array<unsigned char, crypto_pwhash_argon2id_SALTBYTES>;
using Nonce = std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES>;

inline constexpr std::array<unsigned char, 4> kMagic{'Q', 'O', 'R', 'E'};
inline constexpr std::uint8_t kFormatVersion = 1;

inline constexpr std::size_t kMagicOffset = 0;
inline constexpr std::size_t kVersionOffset = kMagicOffset + kMagic.size();
inline constexpr std::size_t kOpsLimitOffset = kVersionOffset + 1;
inline constexpr std::size_t kMemLimitOffset = kOpsLimitOffset + 8;
inline constexpr std::size_t kSaltOffset = kMemLimitOffset + 8;
inline constexpr std::size_t kNonceOffset = kSaltOffset + std::tuple_size_v<Salt>;
inline constexpr std::size_t kHeaderSize = kNonceOffset + std::tuple_size_v<Nonce>;
inline constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

using HeaderBytes = std::array<unsigned char, kHeaderSize>;

struct FileHeader {
  KdfParams kdf;
  Salt salt{};
  Nonce nonce{};
};

HeaderBytes EncodeHeader(const FileHeader& header);

// The header at the start of `file`, or nothing when the bytes are not one
// this version can read: too short, another magic, another format version, or
// KDF parameters outside the accepted bounds.
std::optional<FileHeader> DecodeHeader(std::span<const unsigned char> file);

}  // namespace qor

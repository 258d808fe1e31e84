#include "platform/sha256.h"

#include <sodium.h>

#include <new>

namespace velmora::platform {
namespace {

static_assert(sizeof(crypto_hash_sha256_state) <= 128 && alignof(crypto_hash_sha256_state) <= 16,
              "Sha256's storage must hold libsodium's hash state");
static_assert(crypto_hash_sha256_BYTES == sizeof(Sha256Digest));

crypto_hash_sha256_state* State(std::array<unsigned char, 128>& storage) {
  return std::launder(reinterpret_cast<crypto_hash_sha256_state*>(storage.data()));
}

}  // namespace

Sha256::Sha256() {
  // The state is plain bytes in libsodium's own layout, which init fills.
  new (state_.data()) crypto_hash_sha256_state;
  crypto_hash_sha256_init(State(state_));
}

void Sha256::Update(std::string_view bytes) {
  crypto_hash_sha256_update(State(state_), reinterpret_cast<const unsigned char*>(bytes.data()),
                            bytes.size());
}

Sha256Digest Sha256::Finish() {
  Sha256Digest digest{};
  crypto_hash_sha256_final(State(state_), digest.data());
  return digest;
}

Sha256Digest Sha256Of(std::string_view bytes) {
  Sha256Digest digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                     bytes.size());
  return digest;
}

std::string HexOf(const Sha256Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (std::uint8_t byte : digest) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0F]);
  }
  return hex;
}

}  // namespace velmora::platform

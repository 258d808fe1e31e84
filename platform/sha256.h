#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// SHA-256, for telling whether a file's bytes changed and for checking a
// backup before it is put back. libsodium's, behind a header that needs no
// crypto header of its own.
namespace velmora::platform {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void Update(std::string_view bytes);
  // The digest of everything given so far; the object is spent afterwards.
  Sha256Digest Finish();

 private:
  // Room for libsodium's hash state (checked where it is used).
  alignas(16) std::array<unsigned char, 128> state_{};
};

Sha256Digest Sha256Of(std::string_view bytes);

// 64 lower-case hexadecimal digits.
std::string HexOf(const Sha256Digest& digest);

}  // namespace velmora::platform

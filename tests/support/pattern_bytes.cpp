#include "tests/support/pattern_bytes.h"

namespace velmora::testing {

std::vector<std::uint8_t> PatternBytes(std::size_t size, unsigned seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    // 167 is odd, so i -> 167 * i is a permutation of every 256 consecutive values.
    bytes[i] = static_cast<std::uint8_t>((167 * i + 1 + seed) & 0xFF);
  }
  return bytes;
}

}  // namespace velmora::testing

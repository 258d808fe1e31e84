/*
 * Fills a string of the requested size from a Mersenne Twister seeded by the caller, byte by byte.
 */
#include "arbitrary_bytes.h"

#include <random>

namespace qor_test {

std::string ArbitraryBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(byte(generator));
  }
  return bytes;
}

}  // namespace qor_test

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::testing {

// `size` bytes where every run of 256 holds each value once, shifted by
// `seed` so that two records made with different seeds differ at every byte.
std::vector<std::uint8_t> PatternBytes(std::size_t size, unsigned seed);

}  // namespace velmora::testing

#pragma once

#include <cstddef>
#include <string>

namespace qor_test {

// Reproducible arbitrary bytes: the same seed gives the same content.
std::string ArbitraryBytes(std::size_t size, unsigned seed);

}  // namespace qor_test

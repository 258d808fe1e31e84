#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/scratch_directory.h"

namespace qor_test {

// Writes `plain` to `name`.plain in the folder and enciphers it with the
// library into `name`; returns the enciphered file's path.
std::string SealFile(const velmora::testing::ScratchDirectory& folder, const std::string& name,
                     const std::string& plain, const char* key);

// Little-endian 64-bit fields of a file image, for reading and crafting headers.
std::string WithUint64(std::string bytes, std::size_t offset, std::uint64_t value);
std::uint64_t Uint64At(const std::string& bytes, std::size_t offset);

}  // namespace qor_test

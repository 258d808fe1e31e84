#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace qor_test {

// Whole-file helpers; a file's bytes are held in a std::string.
std::optional<std::string> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
// Permission bits of the file, or nothing when it is missing.
std::optional<mode_t> ModeOf(const std::string& path);
// Reproducible arbitrary bytes: the same seed gives the same content.
std::string ArbitraryBytes(std::size_t size, unsigned seed);

}  // namespace qor_test

#pragma once

#include <cstddef>

#include "file_header.h"

namespace qor {

// The record files hold a few kilobytes (26 records of 315 bytes at most);
// anything far larger is refused before it is read, so a stray or hostile
// file cannot make either call allocate or process without limit.
inline constexpr std::size_t kMaxPlaintextSize = std::size_t{1} << 20;
inline constexpr std::size_t kMaxCiphertextSize = kHeaderSize + kMaxPlaintextSize + kTagSize;

}  // namespace qor

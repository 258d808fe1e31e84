/*
 * Translates the fixed-size header of an enciphered file to and from its bytes. Both directions
 * use the same offsets, so a layout change must reach both. Decoding checks identity and size
 * first, then the cost limits, and copies salt and nonce last.
 */
#include "file_header.h"

#include <algorithm>

namespace qor {
namespace {

void PutUint64(std::uint64_t value, unsigned char* out) {
  for (std::size_t i = 0; i < 8; ++i) {
    // Shifting fixes the byte order whatever the machine's own: 0x0102 is stored as 02 01 and six
    // zero bytes.
    out[i] = static_cast<unsigned char>(value >> (8 * i));
  }
}

std::uint64_t GetUint64(const unsigned char* in) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  }
  return value;
}

}  // namespace

HeaderBytes EncodeHeader(const FileHeader& header) {
  HeaderBytes bytes{};
  std::copy(kMagic.begin(), kMagic.end(), bytes.begin() + kMagicOffset);
  bytes[kVersionOffset] = kFormatVersion;
  PutUint64(header.kdf.opsLimit, bytes.data() + kOpsLimitOffset);
  PutUint64(header.kdf.memLimit, bytes.data() + kMemLimitOffset);
  std::copy(header.salt.begin(), header.salt.end(), bytes.begin() + kSaltOffset);
  std::copy(header.nonce.begin(), header.nonce.end(), bytes.begin() + kNonceOffset);
  return bytes;
}

std::optional<FileHeader> DecodeHeader(std::span<const unsigned char> file) {
  // The size test must come first: the reads after it have no bounds check of their own.
  if (file.size() < kHeaderSize ||
      !std::equal(kMagic.begin(), kMagic.end(), file.begin() + kMagicOffset) ||
      file[kVersionOffset] != kFormatVersion) {
    return std::nullopt;
  }
  FileHeader header;
  header.kdf.opsLimit = GetUint64(file.data() + kOpsLimitOffset);
  header.kdf.memLimit = GetUint64(file.data() + kMemLimitOffset);
  if (!IsAcceptable(header.kdf)) {
    return std::nullopt;
  }
  std::copy_n(file.begin() + kSaltOffset, header.salt.size(), header.salt.begin());
  std::copy_n(file.begin() + kNonceOffset, header.nonce.size(), header.nonce.begin());
  return header;
}

}  // namespace qor

// The enciphered file's header parser on arbitrary bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "file_header.h"
#include "kdf_params.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const unsigned char> bytes(data, size);
  const auto header = qor::DecodeHeader(bytes);
  if (!header) return 0;
  // The header is authenticated as bytes: what it decodes to must encode to
  // exactly the bytes it came from, and nothing outside the bounds passes.
  const qor::HeaderBytes encoded = qor::EncodeHeader(*header);
  if (size < encoded.size() || !std::equal(encoded.begin(), encoded.end(), bytes.begin())) {
    velmora::fuzz::Broken("a decoded header encodes back to its own bytes");
  }
  if (!qor::IsAcceptable(header->kdf)) velmora::fuzz::Broken("decoded KDF bounds are acceptable");
  return 0;
}

// DecryptFile on an arbitrary enciphered file, under the fixtures' key.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qor/qor.h"
#include "scratch_folder.h"

namespace {

constexpr const char* kKey = "AbCdEfGh";
constexpr std::size_t kOverhead = 61 + 16;  // header and tag

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velmora::fuzz::Broken;
  const std::string source = velmora::fuzz::ScratchFile("input.cfg");
  // Unlinked before each run: a plain.tmp left by an earlier input would look like output of a
  // refused file.
  const std::string plain = velmora::fuzz::ScratchFile("plain.tmp");
  ::unlink(plain.c_str());
  // Without its input file on disk the run says nothing about DecryptFile, so it is skipped.
  if (!velmora::fuzz::WriteWholeFile(source,
                                     std::string_view(reinterpret_cast<const char*>(data), size))) {
    return 0;
  }
  std::string deciphered;
  if (DecryptFile(source.c_str(), plain.c_str(), kKey) == 0) {
    if (velmora::fuzz::ReadWholeFile(plain, deciphered)) Broken("a refused file writes nothing");
    return 0;
  }
  // A 100-byte input must yield 23 bytes, a 77-byte one none. Adding the overhead, not subtracting
  // it from size, keeps inputs under 77 bytes from wrapping around.
  if (!velmora::fuzz::ReadWholeFile(plain, deciphered) || deciphered.size() + kOverhead != size) {
    Broken("an accepted file deciphers to its plaintext's size");
  }
  // What deciphers enciphers and deciphers back to the same bytes.
  const std::string again = velmora::fuzz::ScratchFile("again.cfg");
  const std::string plainAgain = velmora::fuzz::ScratchFile("again.tmp");
  std::string roundTrip;
  // The order matters: each call reads the file the one before it wrote, and || stops at the first
  // failure. Only plaintexts are compared, not again.cfg with the input.
  if (EncryptFile(plain.c_str(), again.c_str(), kKey) == 0 ||
      DecryptFile(again.c_str(), plainAgain.c_str(), kKey) == 0 ||
      !velmora::fuzz::ReadWholeFile(plainAgain, roundTrip) || roundTrip != deciphered) {
    Broken("a deciphered file round-trips");
  }
  return 0;
}

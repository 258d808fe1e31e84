// Stand-ins for the cipher library that misbehave in one chosen way, so the
// callers' handling of that behaviour can be seen. Built once per behaviour.

#include <filesystem>

#if defined(FAKE_CIPHER_DECRYPT_LEAVES_NOTHING) || defined(FAKE_CIPHER_ENCRYPT_REFUSES) || \
    defined(FAKE_CIPHER_ENCRYPT_SWAPS_SOURCE)
#define FAKE_CIPHER_API extern "C" __attribute__((visibility("default")))

namespace {

bool Copy(const char* source, const char* destination) {
  std::error_code error;
  std::filesystem::copy_file(source, destination, std::filesystem::copy_options::overwrite_existing,
                             error);
  return !error;
}

}  // namespace
#endif

#if defined(FAKE_CIPHER_DECRYPT_LEAVES_NOTHING)
// Reports success without writing the destination.
FAKE_CIPHER_API int DecryptFile(const char*, const char*, const char*) { return 1; }
FAKE_CIPHER_API int EncryptFile(const char* source, const char* destination, const char*) {
  return Copy(source, destination) ? 1 : 0;
}
#elif defined(FAKE_CIPHER_ENCRYPT_REFUSES)
// Deciphers by copying, refuses every encipherment.
FAKE_CIPHER_API int DecryptFile(const char* source, const char* destination, const char*) {
  return Copy(source, destination) ? 1 : 0;
}
FAKE_CIPHER_API int EncryptFile(const char*, const char*, const char*) { return 0; }
#elif defined(FAKE_CIPHER_ENCRYPT_SWAPS_SOURCE)
#include <cstdio>
#include <fstream>
#include <string>
// Deciphers by copying; enciphers after another file has been moved over the
// source, as a neighbour racing the call would, and so copies that one.
FAKE_CIPHER_API int DecryptFile(const char* source, const char* destination, const char*) {
  return Copy(source, destination) ? 1 : 0;
}
FAKE_CIPHER_API int EncryptFile(const char* source, const char* destination, const char*) {
  const std::string planted = std::string(source) + ".planted";
  std::ofstream(planted, std::ios::binary) << "bytes of someone else";
  if (std::rename(planted.c_str(), source) != 0) return 0;
  return Copy(source, destination) ? 1 : 0;
}
#else
// No entry point at all.
extern "C" __attribute__((visibility("default"))) int fake_cipher_placeholder() { return 0; }
#endif

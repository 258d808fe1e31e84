// Stand-ins for the cipher library that misbehave in one chosen way, so the
// callers' handling of that behaviour can be seen. Built once per behaviour.

#include <filesystem>

#if defined(_WIN32)
// __stdcall, as QOR.dll's entry points; linked with --kill-at, so exported
// under the plain names.
#define FAKE_CIPHER_EXPORT extern "C" __declspec(dllexport)
#define FAKE_CIPHER_CALL __stdcall
#else
#define FAKE_CIPHER_EXPORT extern "C" __attribute__((visibility("default")))
#define FAKE_CIPHER_CALL
#endif

#if defined(FAKE_CIPHER_DECRYPT_LEAVES_NOTHING) || defined(FAKE_CIPHER_ENCRYPT_WRITES_NOTHING) || \
    defined(FAKE_CIPHER_ENCRYPT_SWAPS_SOURCE) || defined(FAKE_CIPHER_COPIES_UNFLUSHED) ||         \
    defined(FAKE_CIPHER_ENCRYPT_LEAVES_LINK)
#define FAKE_CIPHER_API FAKE_CIPHER_EXPORT int FAKE_CIPHER_CALL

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
FAKE_CIPHER_API DecryptFile(const char*, const char*, const char*) { return 1; }
FAKE_CIPHER_API EncryptFile(const char* source, const char* destination, const char*) {
  return Copy(source, destination) ? 1 : 0;
}
#elif defined(FAKE_CIPHER_ENCRYPT_WRITES_NOTHING)
// Deciphers by copying; every encipherment leaves the destination as it was,
// and says it worked (a result means nothing to the caller either way).
FAKE_CIPHER_API DecryptFile(const char* source, const char* destination, const char*) {
  return Copy(source, destination) ? 1 : 0;
}
FAKE_CIPHER_API EncryptFile(const char*, const char*, const char*) { return 1; }
#elif defined(FAKE_CIPHER_ENCRYPT_SWAPS_SOURCE)
#include <cstdio>
#include <fstream>
#include <string>
// Deciphers by copying; enciphers after another file has been moved over the
// source, as a neighbour racing the call would, and so copies that one.
FAKE_CIPHER_API DecryptFile(const char* source, const char* destination, const char*) {
  return Copy(source, destination) ? 1 : 0;
}
FAKE_CIPHER_API EncryptFile(const char* source, const char* destination, const char*) {
  const std::string planted = std::string(source) + ".planted";
  std::ofstream(planted, std::ios::binary) << "bytes of someone else";
  std::error_code error;
  std::filesystem::rename(planted, source, error);  // over the source, on Windows too
  if (error) return 0;
  return Copy(source, destination) ? 1 : 0;
}
#elif defined(FAKE_CIPHER_COPIES_UNFLUSHED)
// Both ways by copying, and nothing flushed: all the contract promises is
// what the destination holds, not that it is on disk.
FAKE_CIPHER_API DecryptFile(const char* source, const char* destination, const char*) {
  return Copy(source, destination) ? 1 : 0;
}
FAKE_CIPHER_API EncryptFile(const char* source, const char* destination, const char*) {
  return Copy(source, destination) ? 1 : 0;
}
#elif defined(FAKE_CIPHER_ENCRYPT_LEAVES_LINK)
#include <string>
// Deciphers by copying; enciphers by copying beside the destination and
// leaving at its name a symbolic link to the copy.
FAKE_CIPHER_API DecryptFile(const char* source, const char* destination, const char*) {
  return Copy(source, destination) ? 1 : 0;
}
FAKE_CIPHER_API EncryptFile(const char* source, const char* destination, const char*) {
  const std::string kept = std::string(destination) + ".datos";
  std::error_code error;
  std::filesystem::remove(destination, error);
  if (!Copy(source, kept.c_str())) return 0;
  std::filesystem::create_symlink(kept, destination, error);
  return error ? 0 : 1;
}
#else
// No entry point at all.
FAKE_CIPHER_EXPORT int fake_cipher_placeholder() { return 0; }
#endif

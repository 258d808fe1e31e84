// A cipher library that reports success and deciphers by copying, but
// enciphers other bytes than it was given: a diagnosis must see that the
// records do not come back.

#include <cstdio>
#include <string>

#if defined(_WIN32)
// __stdcall, as QOR.dll's entry points; linked with --kill-at, so exported
// under the plain names.
#define MANGLING_CIPHER_API extern "C" __declspec(dllexport) int __stdcall
#else
#define MANGLING_CIPHER_API extern "C" __attribute__((visibility("default"))) int
#endif

namespace {

bool CopyWith(const char* source, const char* destination, bool mangle) {
  std::string bytes;
  std::FILE* in = std::fopen(source, "rb");
  if (!in) return false;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
    bytes.append(buffer, got);
  }
  std::fclose(in);
  if (mangle && !bytes.empty()) {
    bytes[bytes.size() / 2] = static_cast<char>(~bytes[bytes.size() / 2]);
  }
  std::FILE* out = std::fopen(destination, "wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace

MANGLING_CIPHER_API DecryptFile(const char* source, const char* destination, const char*) {
  return CopyWith(source, destination, false) ? 1 : 0;
}

MANGLING_CIPHER_API EncryptFile(const char* source, const char* destination, const char*) {
  return CopyWith(source, destination, true) ? 1 : 0;
}

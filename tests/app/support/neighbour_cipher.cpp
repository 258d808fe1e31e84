// A stand-in for the cipher library that deciphers and enciphers by copying
// and, at its first decipherment, lets a neighbour append a line to the file
// named by VELMORA_TEST_NEIGHBOUR_WRITES: another program changing the
// working directory while qor set reads it.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#if defined(_WIN32)
#define NEIGHBOUR_CIPHER_API extern "C" __declspec(dllexport) int __stdcall
#else
#define NEIGHBOUR_CIPHER_API extern "C" __attribute__((visibility("default"))) int
#endif

namespace {

// The destination goes first: mingw's copy_file does not replace a file.
bool Copy(const char* source, const char* destination) {
  std::error_code error;
  std::filesystem::remove(destination, error);
  std::filesystem::copy_file(source, destination, std::filesystem::copy_options::overwrite_existing,
                             error);
  return !error;
}

bool neighbourWrote = false;

}  // namespace

NEIGHBOUR_CIPHER_API DecryptFile(const char* source, const char* destination, const char*) {
  const char* target = std::getenv("VELMORA_TEST_NEIGHBOUR_WRITES");
  if (target != nullptr && *target != '\0' && !neighbourWrote) {
    std::ofstream(target, std::ios::binary | std::ios::app) << "otra=linea\r\n";
    neighbourWrote = true;
  }
  return Copy(source, destination) ? 1 : 0;
}

NEIGHBOUR_CIPHER_API EncryptFile(const char* source, const char* destination, const char*) {
  return Copy(source, destination) ? 1 : 0;
}

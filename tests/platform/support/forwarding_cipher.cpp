// Cipher libraries that do the real work by forwarding to the stand-in, and
// around it do one thing that the outside library's contract leaves open (or,
// for the breaking kinds, one thing it forbids). Built once per behaviour,
// chosen by FORWARDING_CIPHER_<BEHAVIOUR>; the stand-in is loaded at run time
// from FORWARDING_CIPHER_TARGET, so its entry points' names stay free here.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
// __stdcall, as QOR.dll's entry points; linked with --kill-at, so exported
// under the plain names.
#define FORWARDING_EXPORT extern "C" __declspec(dllexport)
#define FORWARDING_CALL __stdcall
#else
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#define FORWARDING_EXPORT extern "C" __attribute__((visibility("default")))
#define FORWARDING_CALL
#endif

#ifdef EncryptFile
#undef EncryptFile
#endif
#ifdef DecryptFile
#undef DecryptFile
#endif

namespace {

namespace fs = std::filesystem;
using Entry = int(FORWARDING_CALL*)(const char*, const char*, const char*);

// The stand-in's entry point, loaded once and kept for the process's life.
Entry Target(const char* name) {
#if defined(_WIN32)
  static const HMODULE library = [] {
    std::string path = FORWARDING_CIPHER_TARGET;
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    return ::LoadLibraryA(path.c_str());
  }();
  if (library == nullptr) return nullptr;
  return reinterpret_cast<Entry>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
#else
  static void* const library = ::dlopen(FORWARDING_CIPHER_TARGET, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  return reinterpret_cast<Entry>(::dlsym(library, name));
#endif
}

int Forward(const char* name, const char* source, const char* destination, const char* key) {
  const Entry entry = Target(name);
  return entry != nullptr ? entry(source, destination, key) : 0;
}

[[maybe_unused]] std::vector<char> ReadAll(const char* path) {
  std::vector<char> bytes;
  if (std::FILE* file = std::fopen(path, "rb")) {
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
  }
  return bytes;
}

// Opens the existing file (or makes a new one) and writes the bytes into it:
// no temporary, no rename, the way a plain library writes.
[[maybe_unused]] void WriteInPlace(const char* path, const std::vector<char>& bytes) {
  if (std::FILE* file = std::fopen(path, "wb")) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
}

[[maybe_unused]] void Resize(const char* path, std::uintmax_t size) {
  std::error_code error;
  fs::resize_file(path, size, error);
}

[[maybe_unused]] void ZeroFill(const char* path) {
  const auto size = ReadAll(path).size();
  if (size > 0) WriteInPlace(path, std::vector<char>(size, '\0'));
}

[[maybe_unused]] std::string& MovedAside() {
  static std::string path;
  return path;
}

// One call, with what the behaviour does around the stand-in's own.
[[maybe_unused]] int Call(const char* name, const char* source, const char* destination,
                          const char* key) {
#if defined(FORWARDING_CIPHER_IN_PLACE) || defined(FORWARDING_CIPHER_OWN_TEMPORARY)
  // The stand-in writes a file of the library's own beside the destination.
  const std::string own = std::string(destination) + ".qor-part";
  const int result = Forward(name, source, own.c_str(), key);
  if (result == 0) {
    std::remove(own.c_str());
    return 0;
  }
#if defined(FORWARDING_CIPHER_IN_PLACE)
  WriteInPlace(destination, ReadAll(own.c_str()));
  std::remove(own.c_str());
#else
  std::error_code error;
  fs::rename(own, destination, error);
  if (error) return 0;
#endif
  return result;
#elif defined(FORWARDING_CIPHER_EXCLUSIVE_SOURCE) && defined(_WIN32)
  // The source held open, shared for reading only, while the work is done.
  const HANDLE held = ::CreateFileA(source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 0;
  const int result = Forward(name, source, destination, key);
  ::CloseHandle(held);
  return result;
#else
  return Forward(name, source, destination, key);
#endif
}

// What the behaviour does after a call that worked.
[[maybe_unused]] void After(const char* source, const char* destination) {
#if defined(FORWARDING_CIPHER_REMOVES_SOURCE)
  std::remove(source);
#elif defined(FORWARDING_CIPHER_TRUNCATES_SOURCE)
  Resize(source, 0);
#elif defined(FORWARDING_CIPHER_ZEROES_SOURCE)
  ZeroFill(source);
#elif defined(FORWARDING_CIPHER_LEAVES_FILES)
  WriteInPlace((std::string(destination) + ".log").c_str(), {'o', 'k', '\n'});
  WriteInPlace((fs::path(destination).parent_path() / "QOR.LCK").string().c_str(), {'1'});
#endif
  static_cast<void>(source);
  static_cast<void>(destination);
}

// The value a call that worked returns.
[[maybe_unused]] int Success(int forwarded) {
#if defined(FORWARDING_CIPHER_RETURNS_ZERO)
  static_cast<void>(forwarded);
  return 0;
#elif defined(FORWARDING_CIPHER_RETURNS_MINUS_ONE)
  static_cast<void>(forwarded);
  return -1;
#elif defined(FORWARDING_CIPHER_RETURNS_GARBAGE)
  static_cast<void>(forwarded);
  return 0x5A17;
#else
  return forwarded;
#endif
}

}  // namespace

FORWARDING_EXPORT int FORWARDING_CALL DecryptFile(const char* source, const char* destination,
                                                  const char* key) {
#if defined(FORWARDING_CIPHER_SLOW)
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
#endif
#if defined(FORWARDING_CIPHER_NEIGHBOUR_PUTS_OURS_BACK)
  // The cycle's own temporary, moved aside at the encipherment, put back at
  // the name once the check's decipherment has written it.
  const int result = Forward("DecryptFile", source, destination, key);
  if (!MovedAside().empty()) {
    std::rename(MovedAside().c_str(), destination);
    MovedAside().clear();
  }
  return result;
#elif defined(FORWARDING_CIPHER_NO_TEMPORARY)
  static_cast<void>(source);
  static_cast<void>(destination);
  static_cast<void>(key);
  return 1;
#else
  const int result = Call("DecryptFile", source, destination, key);
  if (result == 0) return result;
#if defined(FORWARDING_CIPHER_SHORT_TEMPORARY)
  Resize(destination, ReadAll(destination).size() / 2);
#endif
#if defined(FORWARDING_CIPHER_OWN_MODE) && !defined(_WIN32)
  ::chmod(destination, 0644);
#endif
  After(source, destination);
  return Success(result);
#endif
}

#if !defined(FORWARDING_CIPHER_NO_ENCRYPT_ENTRY)
FORWARDING_EXPORT int FORWARDING_CALL EncryptFile(const char* source, const char* destination,
                                                  const char* key) {
#if defined(FORWARDING_CIPHER_SLOW)
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
#endif
#if defined(FORWARDING_CIPHER_EMPTY_DESTINATION)
  static_cast<void>(source);
  static_cast<void>(key);
  WriteInPlace(destination, {});
  return 1;
#elif defined(FORWARDING_CIPHER_NEIGHBOUR_AT_CALL) && !defined(_WIN32)
  // Not a library's doing but a neighbour's, at the instant of the call: the
  // destination turned into a link to FORWARDING_CIPHER_LINK_TO when that is
  // set, and another file renamed over the source; then the real work.
  if (const char* target = std::getenv("FORWARDING_CIPHER_LINK_TO")) {
    const std::string link = std::string(destination) + ".link";
    if (::symlink(target, link.c_str()) != 0 || std::rename(link.c_str(), destination) != 0) {
      return 0;
    }
  }
  const std::string planted = std::string(source) + ".planted";
  WriteInPlace(planted.c_str(), {'t', 'h', 'e', 'i', 'r', 's'});
  if (std::rename(planted.c_str(), source) != 0) return 0;
  return Forward("EncryptFile", source, destination, key);
#elif defined(FORWARDING_CIPHER_NEIGHBOUR_PUTS_OURS_BACK)
  // A neighbour moves the cycle's temporary aside and puts theirs in its
  // place for the call; see DecryptFile for the rest.
  MovedAside() = std::string(source) + ".aside";
  if (std::rename(source, MovedAside().c_str()) != 0) return 0;
  WriteInPlace(source, {'t', 'h', 'e', 'i', 'r', 's'});
  return Forward("EncryptFile", source, destination, key);
#elif defined(FORWARDING_CIPHER_STALE_DESTINATION)
  static_cast<void>(source);
  static_cast<void>(destination);
  static_cast<void>(key);
  return 1;
#else
  const int result = Call("EncryptFile", source, destination, key);
  if (result == 0) return result;
  After(source, destination);
  return Success(result);
#endif
}
#endif

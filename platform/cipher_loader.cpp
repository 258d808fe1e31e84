// The cipher library on POSIX systems: libqor.so through dlopen, its texts
// passed as they are.
#include "platform/cipher_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "platform/cipher_library.h"

namespace velmora::platform {
namespace {

std::string ProgramDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

std::vector<std::string> Candidates(const std::string& testPath) {
  if (!testPath.empty()) return {testPath};
  std::vector<std::string> candidates;
  if (const std::string directory = ProgramDirectory(); !directory.empty()) {
    candidates.push_back(directory + "/" + kCipherLibraryName);
  }
  candidates.emplace_back(kCipherLibraryName);
  return candidates;
}

}  // namespace

void* OpenCipherLibrary(const std::string& testPath, std::string& loadedFrom) {
  for (const std::string& candidate : Candidates(testPath)) {
    // Named before it is loaded: a copy that failed leaves nothing loaded.
    loadedFrom = candidate;
    if (void* library = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
  }
  return nullptr;
}

CipherEntry CipherEntryPoint(void* library, const char* name) {
  // POSIX guarantees that a function's address survives this conversion.
  return reinterpret_cast<CipherEntry>(::dlsym(library, name));
}

void CloseCipherLibrary(void* library) { ::dlclose(library); }

Result PrepareLibraryTexts(const std::string& source, const std::string& destination,
                           const SecretText& /*key*/, LibraryPaths& paths) {
  paths.source = source.c_str();
  paths.destination = destination.c_str();
  return Result::Success();
}

}  // namespace velmora::platform

// The cipher library on POSIX systems: libqor.so through dlopen, its texts
// passed as they are.
#include "platform/cipher_loader.h"

#include <dlfcn.h>

#include <filesystem>

namespace velmora::platform {
namespace {

std::string ProgramDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

}  // namespace

std::vector<SearchFolder> CipherSearchFolders() {
  // Full paths only: dlopen's own search would also take an empty or
  // relative entry of LD_LIBRARY_PATH as the current folder.
  std::vector<SearchFolder> folders;
  const std::string program = ProgramDirectory();
  if (program.empty()) return folders;
  folders.push_back({SearchFolder::Kind::kProgram, program});
  // Where an installation keeps the library, apart from the system's.
  const std::string installed =
      (std::filesystem::path(program) / VELMORA_INSTALLED_LIBRARY_FOLDER).lexically_normal();
  if (installed != program) folders.push_back({SearchFolder::Kind::kInstalled, installed});
  return folders;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

bool IsFullPath(const std::string& path) { return path.starts_with('/'); }

void* OpenCipherLibrary(const std::string& path, std::string& problem) {
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = ::dlerror();
    problem = std::string("el sistema no pudo cargarla") +
              (reason ? " (" + std::string(reason) + ")" : "");
  }
  return library;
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

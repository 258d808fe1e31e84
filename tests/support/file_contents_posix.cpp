// The file facts of the tests that need the system: POSIX form.
#include "tests/support/file_contents.h"

#include <sys/stat.h>

#include "tests/support/native_path.h"

namespace velmora::testing {

std::filesystem::path NativePath(const std::string& path) { return path; }

bool Exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

unsigned PermissionBits(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return 0;
  return status.st_mode & 07777;
}

}  // namespace velmora::testing

// The file facts of the tests that need the system: Windows form.
#include <system_error>

#include "tests/support/file_contents.h"
#include "tests/support/native_path.h"

namespace velmora::testing {

std::filesystem::path NativePath(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(NativePath(path), error));
}

}  // namespace velmora::testing

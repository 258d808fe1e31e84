#include "platform/volume_owner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/internal_posix.h"

namespace velmora::platform {
namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The owner that the volume of `folder` gives a file this process creates
// there, or false when no file can be made there to ask.
bool OwnerOfOurNewFiles(const std::string& folder, uid_t& owner) {
  struct stat status {};
#ifdef O_TMPFILE
  // Nameless where the volume allows it: nothing can be left behind.
  const UniqueFd unnamed(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (unnamed.valid()) {
    const bool known = ::fstat(unnamed.get(), &status) == 0;
    owner = status.st_uid;
    return known;
  }
#endif
  const std::string name = folder + "/.velmora-dueno-XXXXXX";
  std::vector<char> pattern(name.begin(), name.end());
  pattern.push_back('\0');
  const UniqueFd named(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!named.valid()) return false;
  const bool known = ::fstat(named.get(), &status) == 0;
  ::unlink(pattern.data());
  owner = status.st_uid;
  return known;
}

}  // namespace

bool OwnedByUs(const struct stat& status, const std::string& path) {
  if (status.st_uid == ::geteuid()) return true;
  uid_t volumeOwner = 0;
  return OwnerOfOurNewFiles(FolderOf(path), volumeOwner) && volumeOwner != ::geteuid() &&
         status.st_uid == volumeOwner;
}

bool VolumeKeepsNoModes(int errorNumber) {
  return errorNumber == EPERM || errorNumber == ENOSYS || errorNumber == EOPNOTSUPP;
}

}  // namespace velmora::platform

#include "file_owner.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "file_descriptor.h"

namespace qor {
namespace {

// The owner that the volume of `folder` gives a file made there now, or
// false when none can be made there to ask.
bool OwnerOfNewFiles(const std::string& folder, uid_t& owner) {
  struct stat info {};
#ifdef O_TMPFILE
  // Nameless where the volume allows it: nothing can be left behind.
  const FileDescriptor unnamed(
      ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (unnamed.valid()) {
    const bool known = ::fstat(unnamed.get(), &info) == 0;
    owner = info.st_uid;
    return known;
  }
#endif
  const std::string name = folder + "/.qor-owner-XXXXXX";
  std::vector<char> pattern(name.begin(), name.end());
  pattern.push_back('\0');
  const FileDescriptor named(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!named.valid()) {
    return false;
  }
  const bool known = ::fstat(named.get(), &info) == 0;
  ::unlink(pattern.data());
  owner = info.st_uid;
  return known;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool OwnedByCaller(const struct stat& info, const std::string& path) {
  if (info.st_uid == ::geteuid()) {
    return true;
  }
  uid_t volumeOwner = 0;
  return OwnerOfNewFiles(FolderOf(path), volumeOwner) && volumeOwner != ::geteuid() &&
         info.st_uid == volumeOwner;
}

bool VolumeKeepsNoModes(int errorNumber) {
  return errorNumber == EPERM || errorNumber == ENOSYS || errorNumber == EOPNOTSUPP;
}

}  // namespace qor

/*
 * Creates a file that must not exist yet, for its owner alone. CreateOwnerOnlyFile checks that the
 * path is free, makes the missing folders, opens the file exclusively, then sets the mode, writes,
 * syncs and closes. A failure after the open removes the file again.
 */
#include "platform/owner_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/internal_posix.h"

namespace velmora::platform {
namespace {

// Creates each missing folder of `folder` owner-only; existing ones stay.
bool MakeFolders(const std::string& folder) {
  // For "/a/b" the prefixes are "/a" and "/a/b"; searching from 1 skips the root slash.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string prefix = folder.substr(0, slash);
    if (!prefix.empty() && ::mkdir(prefix.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  // For "/key" the slash is at 0, and the max makes the folder "/" instead of an empty string.
  return slash == std::string::npos ? "." : path.substr(0, std::max<std::size_t>(slash, 1));
}

}  // namespace

NewFileOutcome CreateOwnerOnlyFile(const std::string& path, std::string_view contents,
                                   std::string& reason) {
  struct stat info {};
  // lstat does not follow links, so even a dangling link counts as already there.
  if (::lstat(path.c_str(), &info) == 0) return NewFileOutcome::kAlreadyThere;
  if (!MakeFolders(FolderOf(path))) {
    reason = ErrorText(errno);
    return NewFileOutcome::kFolderFailed;
  }
  // O_EXCL: a file that appeared meanwhile is never overwritten.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (!fd.valid()) {
    const int error = errno;
    if (error == EEXIST) return NewFileOutcome::kAlreadyThere;
    reason = ErrorText(error);
    return NewFileOutcome::kCreateFailed;
  }
  // The mode again, past the umask.
  const bool written = ::fchmod(fd.get(), S_IRUSR | S_IWUSR) == 0 && WriteAll(fd.get(), contents) &&
                       ::fsync(fd.get()) == 0;
  // Close() stands first so that it runs even when the writing failed; its own error counts as a
  // failed write.
  if (fd.Close() != 0 || !written) {
    ::unlink(path.c_str());
    return NewFileOutcome::kWriteFailed;
  }
  return NewFileOutcome::kCreated;
}

}  // namespace velmora::platform

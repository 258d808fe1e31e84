/*
 * Locks a working directory by holding an exclusive flock on a descriptor of the folder itself;
 * the lock lasts as long as that descriptor stays open.
 */
#include "platform/work_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/internal_posix.h"

namespace velmora::platform {

WorkDirLock::~WorkDirLock() { Release(); }

void WorkDirLock::Release() {
  if (fd_ >= 0) {
    static_cast<void>(::close(fd_));  // closing drops the lock
    fd_ = -1;
  }
}

Result WorkDirLock::TryLock(const std::string& directory, bool& held) {
  held = false;
  // A lock this object still held would conflict with the new descriptor, even within one process.
  Release();
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno.
    const int error = errno;
    static_cast<void>(::close(fd));
    held = error == EWOULDBLOCK;
    return FromErrno(error);
  }
  fd_ = fd;
  return Result::Success();
}

}  // namespace velmora::platform

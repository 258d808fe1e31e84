/*
 * Keeps one process-wide list of what was passed to fsync(), each entry identified by device and
 * inode, and offers the raw system call, which adds nothing to that list.
 */
#include "tests/support/fsync_log.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velmora::testing {
namespace {

std::vector<FsyncCall>& Log() {
  static std::vector<FsyncCall> log;
  return log;
}

}  // namespace

void RecordFsync(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return;
  Log().push_back({S_ISDIR(status.st_mode), status.st_dev, status.st_ino});
}

const std::vector<FsyncCall>& FsyncLog() { return Log(); }

void ClearFsyncLog() { Log().clear(); }

int SystemFsync(int fd) { return static_cast<int>(::syscall(SYS_fsync, fd)); }

}  // namespace velmora::testing

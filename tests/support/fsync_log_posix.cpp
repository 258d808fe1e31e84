/*
 * Keeps one list of synced files and folders for the whole process, holding a single mutex for
 * each append, copy and clear.
 */
#include "tests/support/fsync_log.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>

namespace velmora::testing {
namespace {

// Other tests of the program call fsync() from several threads at once.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<FsyncCall>& Log() {
  static std::vector<FsyncCall> log;
  return log;
}

}  // namespace

void RecordFsync(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return;
  // Taken after fstat(), so a rejected descriptor never waits here.
  const std::lock_guard lock(LogMutex());
  Log().push_back({S_ISDIR(status.st_mode), status.st_dev, status.st_ino});
}

std::vector<FsyncCall> FsyncLog() {
  const std::lock_guard lock(LogMutex());
  // The copy is made before the lock is released, so later appends cannot disturb it.
  return Log();
}

void ClearFsyncLog() {
  const std::lock_guard lock(LogMutex());
  Log().clear();
}

int SystemFsync(int fd) { return static_cast<int>(::syscall(SYS_fsync, fd)); }

}  // namespace velmora::testing

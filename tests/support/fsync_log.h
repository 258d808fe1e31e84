#pragma once

#include <sys/types.h>

#include <vector>

// What a test program's own fsync() saw, for tests of the order in which a
// replacement makes its work durable. A test file that wants the log defines
// fsync() itself, calling RecordFsync() before the real system call; the
// program's definition then stands in for the C library's everywhere in the
// process, the cipher library included.
namespace velmora::testing {

struct FsyncCall {
  bool folder = false;  // a directory, or a file
  dev_t device = 0;
  ino_t inode = 0;
};

void RecordFsync(int fd);
// The calls since the last ClearFsyncLog().
std::vector<FsyncCall> FsyncLog();
void ClearFsyncLog();

// The system call itself, bypassing any fsync() definition of the program.
int SystemFsync(int fd);

}  // namespace velmora::testing

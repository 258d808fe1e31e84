#include "bounded_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_descriptor.h"
#include "file_owner.h"

namespace qor {
namespace {

// Fills `buffer` from `fd`; false on an error or an early end of file.
bool ReadExactly(int fd, unsigned char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, buffer + done, size - done);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool AtEndOfFile(int fd) {
  unsigned char probe = 0;
  ssize_t got = 0;
  do {
    got = ::read(fd, &probe, 1);
  } while (got < 0 && errno == EINTR);
  return got == 0;
}

}  // namespace

bool ReadBoundedFile(const char* path, std::size_t limit, SecureBuffer& contents,
                     SourceRules rules) {
  // O_NONBLOCK: opening a fifo must not wait for a writer. It changes nothing
  // for the regular file that is all this reads.
  const int flags =
      O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (rules.refuseLink ? O_NOFOLLOW : 0);
  const FileDescriptor file(::open(path, flags));
  struct stat info {};
  if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      (rules.refuseHardLinks && info.st_nlink != 1) ||
      (rules.refuseOthers && !OwnedByCaller(info, path)) || info.st_size < 0 ||
      static_cast<unsigned long long>(info.st_size) > limit) {
    return false;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  SecureBuffer buffer(size);
  if (!buffer.allocated() || !ReadExactly(file.get(), buffer.data(), size) ||
      !AtEndOfFile(file.get())) {
    return false;
  }
  contents = std::move(buffer);
  return true;
}

}  // namespace qor

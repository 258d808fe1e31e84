#include "platform/cipher_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/internal_posix.h"

namespace velmora::platform {

Result ReadRegularFileNoFollow(const std::string& path, std::string& contents, ReadFailure& failure,
                               std::size_t limit) {
  failure = ReadFailure::kOther;
  // O_NONBLOCK: a fifo never makes the open wait; it is refused below.
  const UniqueFd fd(
      ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    const int error = errno;
    if (error == ENOENT) failure = ReadFailure::kMissing;
    if (error == ELOOP) return Result::Failure("es un enlace simbólico");
    return FromErrno(error);
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return FromErrno(errno);
  if (S_ISDIR(status.st_mode)) return FromErrno(EISDIR);
  if (!S_ISREG(status.st_mode)) return Result::Failure("no es un archivo normal");
  if (static_cast<unsigned long long>(status.st_size) > limit) {
    failure = ReadFailure::kTooLarge;
    return FromErrno(EFBIG);
  }
  std::string data;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno);
    }
    if (got == 0) break;
    // The file may have grown since its size was taken.
    if (data.size() + static_cast<std::size_t>(got) > limit) {
      failure = ReadFailure::kTooLarge;
      return FromErrno(EFBIG);
    }
    data.append(chunk, static_cast<std::size_t>(got));
  }
  contents = std::move(data);
  failure = ReadFailure::kNone;
  return Result::Success();
}

}  // namespace velmora::platform

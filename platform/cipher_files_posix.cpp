#include "platform/cipher_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
  bool tooLarge = false;
  if (Result read = ReadToEnd(fd.get(), limit, contents, tooLarge); !read) {
    if (tooLarge) failure = ReadFailure::kTooLarge;
    return read;
  }
  failure = ReadFailure::kNone;
  return Result::Success();
}

}  // namespace velmora::platform

#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <vector>

#include "platform/error_text.h"
#include "platform/unique_fd.h"

namespace velmora::platform {
namespace {

Result FromErrno(int errorNumber) { return Result::Failure(ErrorText(errorNumber)); }

Result WriteAll(int fd, const std::string& contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno);
    }
    done += static_cast<std::size_t>(written);
  }
  return Result::Success();
}

// The permission bits the replacement must carry: the old file's, or those a
// plain creation would give under the current umask.
Result ReplacementMode(const std::string& path, mode_t& mode) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return FromErrno(EISDIR);
    mode = status.st_mode & 07777;
    return Result::Success();
  }
  if (errno != ENOENT) return FromErrno(errno);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  mode = 0666 & ~mask;
  return Result::Success();
}

Result WriteTemporary(int fd, const std::string& contents, mode_t mode) {
  if (Result written = WriteAll(fd, contents); !written) return written;
  if (::fchmod(fd, mode) != 0) return FromErrno(errno);
  if (::fsync(fd) != 0) return FromErrno(errno);
  return Result::Success();
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

Result RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return FromErrno(errno);
  return Result::Success();
}

Result ReadFileContents(const std::string& path, std::string& contents, bool& missing) {
  missing = false;
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    missing = errno == ENOENT;
    return FromErrno(errno);
  }
  std::string data;
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk.data(), chunk.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno);
    }
    if (got == 0) break;
    data.append(chunk.data(), static_cast<std::size_t>(got));
  }
  contents = std::move(data);
  return Result::Success();
}

Result ReplaceFileContents(const std::string& path, const std::string& contents) {
  mode_t mode = 0;
  if (Result known = ReplacementMode(path, mode); !known) return known;

  std::string temporary = path + ".XXXXXX";
  UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd.valid()) return FromErrno(errno);

  Result result = WriteTemporary(fd.get(), contents, mode);
  if (result) {
    if (const int closeError = fd.Close(); closeError != 0) result = FromErrno(closeError);
  }
  if (result && ::rename(temporary.c_str(), path.c_str()) != 0) result = FromErrno(errno);
  if (!result) ::unlink(temporary.c_str());
  return result;
}

}  // namespace velmora::platform

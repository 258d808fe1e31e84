#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/error_text.h"
#include "platform/result.h"

// The POSIX forms' private helpers. Internal to the platform layer: nothing
// above it sees descriptors or errno.
namespace velmora::platform {

// The failure for a system call's errno, in the words of the messages.
inline Result FromErrno(int errorNumber) { return Result::Failure(ErrorText(errorNumber)); }

// Writes all of `bytes` to `fd`, again after a signal or a short write.
inline Result WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno);
    }
    done += static_cast<std::size_t>(written);
  }
  return Result::Success();
}

// Reads `fd` from where it stands to its end into `bytes`, again after a
// signal. More than `limit` bytes (a file may grow after its size was taken)
// fails with `tooLarge` set, before the excess is kept; `bytes` changes only
// on success.
inline Result ReadToEnd(int fd, std::uint64_t limit, std::string& bytes, bool& tooLarge) {
  tooLarge = false;
  std::string data;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno);
    }
    if (got == 0) break;
    if (data.size() + static_cast<std::uint64_t>(got) > limit) {
      tooLarge = true;
      return FromErrno(EFBIG);
    }
    data.append(chunk, static_cast<std::size_t>(got));
  }
  bytes = std::move(data);
  return Result::Success();
}

// Owns a POSIX file descriptor and closes it once. Internal to the platform
// layer: nothing above it sees descriptors.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

  // Closes the descriptor; the errno of a failed close, else 0.
  int Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
  }

 private:
  void Reset() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }

  int fd_ = -1;
};

// Owns a directory listing (it owns its descriptor too) and closes it
// however the scan ends, an exception included.
struct DirectoryCloser {
  void operator()(DIR* listing) const { ::closedir(listing); }
};
using DirectoryListing = std::unique_ptr<DIR, DirectoryCloser>;

}  // namespace velmora::platform

/*
 * Owns one POSIX file descriptor and reads or writes through it at explicit positions. fd_ is -1
 * whenever nothing is open, and moves and Close() restore that value so that a descriptor is
 * closed once. ReadAt and WriteAt share TransferAll, which reports success only when the full size
 * went through; bytes moved before a failure stay moved.
 */
#include "platform/raw_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/error_text.h"

namespace velmora::platform {
namespace {

Result FromErrno(int errorNumber) { return Result::Failure(ErrorText(errorNumber)); }
Result NotOpen() { return Result::Failure("el archivo no está abierto"); }

// Repeats a partial read or write until `size` bytes are through. `transfer`
// moves bytes from offset `done` and returns what the system call returned.
template <typename Transfer>
Result TransferAll(std::size_t size, const char* whenStuck, Transfer transfer) {
  std::size_t done = 0;
  // If 4 of 10 bytes move, the next round asks for 6 from offset 4. A size of zero succeeds
  // without a system call.
  while (done < size) {
    const ssize_t moved = transfer(done);
    if (moved < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno);
    }
    // Zero means no progress, such as a read at the end of the file; repeating it could loop
    // forever.
    if (moved == 0) return Result::Failure(whenStuck);
    done += static_cast<std::size_t>(moved);
  }
  return Result::Success();
}

}  // namespace

RawFile::RawFile() = default;

RawFile::~RawFile() {
  if (fd_ >= 0) ::close(fd_);
}

RawFile::RawFile(RawFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

RawFile& RawFile::operator=(RawFile&& other) noexcept {
  // Moving onto itself would close the descriptor and then keep its stale number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Result RawFile::Open(const std::string& path) {
  // Replacing an open descriptor here would leak it.
  if (fd_ >= 0) return Result::Failure("ya hay un archivo abierto");
  // Owner-only: these files hold the passwords in plain form.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return FromErrno(errno);
  fd_ = fd;
  return Result::Success();
}

bool RawFile::isOpen() const { return fd_ >= 0; }

Result RawFile::ReadAt(std::uint64_t position, std::span<std::uint8_t> buffer) const {
  if (fd_ < 0) return NotOpen();
  return TransferAll(buffer.size(), "el archivo termina antes de lo esperado",
                     [&](std::size_t done) {
                       return ::pread(fd_, buffer.data() + done, buffer.size() - done,
                                      static_cast<off_t>(position + done));
                     });
}

Result RawFile::WriteAt(std::uint64_t position, std::span<const std::uint8_t> data) {
  if (fd_ < 0) return NotOpen();
  return TransferAll(data.size(), "no se pudo escribir nada", [&](std::size_t done) {
    return ::pwrite(fd_, data.data() + done, data.size() - done,
                    static_cast<off_t>(position + done));
  });
}

Result RawFile::Length(std::uint64_t& length) const {
  if (fd_ < 0) return NotOpen();
  struct stat status {};
  if (::fstat(fd_, &status) != 0) return FromErrno(errno);
  // Set only on success; on failure the caller's value is left as it was.
  length = static_cast<std::uint64_t>(status.st_size);
  return Result::Success();
}

Result RawFile::Close() {
  // Closing again, or before any Open(), counts as success.
  if (fd_ < 0) return Result::Success();
  // The descriptor is gone after close() whatever it reports.
  if (::close(std::exchange(fd_, -1)) != 0) return FromErrno(errno);
  return Result::Success();
}

}  // namespace velmora::platform

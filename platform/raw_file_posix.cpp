#include "platform/raw_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/internal_posix.h"
#include "platform/volume_owner.h"

namespace velmora::platform {
namespace {

Result NotOpen() { return Result::Failure("el archivo no está abierto"); }

// Why a file found at a temporary's name cannot be trusted with plaintext,
// or nullptr when it can.
const char* Untrusted(const struct stat& status, const std::string& path) {
  if (S_ISLNK(status.st_mode)) return "es un enlace simbólico";
  if (!S_ISREG(status.st_mode)) return "no es un archivo normal";
  if (!OwnedByUs(status, path)) return "pertenece a otro usuario";
  if (status.st_nlink != 1) return "tiene más de un nombre";
  return nullptr;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Repeats a partial read or write until `size` bytes are through. `transfer`
// moves bytes from offset `done` and returns what the system call returned.
template <typename Transfer>
Result TransferAll(std::size_t size, const char* whenStuck, Transfer transfer) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t moved = transfer(done);
    if (moved < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno);
    }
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
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Result RawFile::Create(const std::string& path) {
  if (fd_ >= 0) return Result::Failure("ya hay un archivo abierto");
  // Owner-only: these files hold the passwords in plain form. O_EXCL with
  // O_NOFOLLOW: whatever someone put at the name, a link included, makes the
  // creation fail rather than be written through.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                        S_IRUSR | S_IWUSR);
  if (fd < 0) return FromErrno(errno);
  // The umask may have taken a bit away, never added one; this restores
  // read and write for the owner.
  if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 && !VolumeKeepsNoModes(errno)) {
    const int error = errno;
    ::close(fd);
    ::unlink(path.c_str());
    return FromErrno(error);
  }
  fd_ = fd;
  return Result::Success();
}

Result RawFile::OpenExisting(const std::string& path) {
  if (fd_ >= 0) return Result::Failure("ya hay un archivo abierto");
  // Looked at before it is opened: opening a device can act on it.
  struct stat before {};
  if (::lstat(path.c_str(), &before) != 0) return FromErrno(errno);
  if (S_ISDIR(before.st_mode)) return FromErrno(EISDIR);
  if (const char* why = Untrusted(before, path)) return Result::Failure(why);
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  struct stat opened {};
  const char* why = nullptr;
  if (::fstat(fd, &opened) != 0) {
    const int error = errno;
    ::close(fd);
    return FromErrno(error);
  }
  if (!SameFile(before, opened)) why = "fue sustituido mientras se abría";
  if (!why) why = Untrusted(opened, path);
  if (why) {
    ::close(fd);
    return Result::Failure(why);
  }
  fd_ = fd;
  return Result::Success();
}

Result RawFile::Identify(const std::string& path, FileIdentity& identity) const {
  if (fd_ < 0) return NotOpen();
  struct stat held {};
  if (::fstat(fd_, &held) != 0) return FromErrno(errno);
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0) {
    if (errno == ENOENT) return Result::Failure("ya no está en su sitio");
    return FromErrno(errno);
  }
  if (!SameFile(held, named)) return Result::Failure("fue sustituido por otro archivo");
  if (const char* why = Untrusted(held, path)) return Result::Failure(why);
  identity.device = static_cast<std::uint64_t>(held.st_dev);
  identity.inode = static_cast<std::uint64_t>(held.st_ino);
  identity.size = static_cast<std::uint64_t>(held.st_size);
  identity.changedSeconds = held.st_ctim.tv_sec;
  identity.changedNanoseconds = held.st_ctim.tv_nsec;
  identity.modifiedSeconds = held.st_mtim.tv_sec;
  identity.modifiedNanoseconds = held.st_mtim.tv_nsec;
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
  length = static_cast<std::uint64_t>(status.st_size);
  return Result::Success();
}

Result RawFile::Close() {
  if (fd_ < 0) return Result::Success();
  // The descriptor is gone after close() whatever it reports.
  if (::close(std::exchange(fd_, -1)) != 0) return FromErrno(errno);
  return Result::Success();
}

}  // namespace velmora::platform

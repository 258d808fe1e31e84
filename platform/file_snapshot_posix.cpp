#include "platform/file_snapshot.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <vector>

#include "platform/error_text.h"
#include "platform/file_system.h"
#include "platform/internal_posix.h"

namespace velmora::platform {
namespace {

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileSnapshot Unreadable(std::string reason) {
  FileSnapshot snapshot;
  snapshot.kind = FileKind::kUnreadable;
  snapshot.reason = std::move(reason);
  return snapshot;
}

const char* KindText(mode_t mode) {
  if (S_ISDIR(mode)) return "es una carpeta, no un archivo";
  if (S_ISFIFO(mode)) return "es una tubería, no un archivo";
  if (S_ISSOCK(mode)) return "es un socket, no un archivo";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "es un dispositivo, no un archivo";
  return "no es un archivo normal";
}

Result ReadAll(int fd, std::string& bytes) {
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno);
    }
    if (got == 0) return Result::Success();
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
    if (bytes.size() > kSnapshotSizeLimit) return Result::Failure("es demasiado grande");
  }
}

struct SplitPath {
  std::string folder;
  std::string name;
};

SplitPath Split(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

Result OpenFolder(const std::string& folder, UniqueFd& fd) {
  fd = UniqueFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.valid() ? Result::Success() : FromErrno(errno);
}

Result SyncFd(int fd) { return ::fsync(fd) == 0 ? Result::Success() : FromErrno(errno); }

}  // namespace

FileSnapshot ReadFileSnapshot(const std::string& path) {
  // Non-blocking, so that a pipe put in the file's place cannot hang the
  // program; the flag means nothing to a regular file.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ENOENT || errno == ENOTDIR) return FileSnapshot{};
    return Unreadable(ErrorText(errno));
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return Unreadable(ErrorText(errno));
  if (!S_ISREG(status.st_mode)) {
    FileSnapshot snapshot;
    snapshot.kind = FileKind::kNotRegular;
    snapshot.reason = KindText(status.st_mode);
    return snapshot;
  }
  if (static_cast<std::uint64_t>(status.st_size) > kSnapshotSizeLimit) {
    return Unreadable("es demasiado grande");
  }
  FileSnapshot snapshot;
  snapshot.bytes.reserve(static_cast<std::size_t>(status.st_size));
  if (Result read = ReadAll(fd.get(), snapshot.bytes); !read) return Unreadable(read.reason());
  snapshot.kind = FileKind::kRegular;
  snapshot.identity =
      SnapshotIdentity{static_cast<std::uint64_t>(status.st_dev),
                       static_cast<std::uint64_t>(status.st_ino), snapshot.bytes.size(),
                       Nanoseconds(status.st_mtim), static_cast<unsigned>(status.st_mode & 07777)};
  return snapshot;
}

std::string CanonicalPath(const std::string& path) {
  if (char* resolved = ::realpath(path.c_str(), nullptr)) {
    std::string canonical(resolved);
    ::free(resolved);
    return canonical;
  }
  std::string absolute = path;
  if (!absolute.starts_with('/')) {
    if (char* current = ::getcwd(nullptr, 0)) {
      absolute = std::string(current) + "/" + path;
      ::free(current);
    }
  }
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= absolute.size()) {
    const std::size_t end = std::min(absolute.find('/', start), absolute.size());
    const std::string part = absolute.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string canonical;
  for (const std::string& part : parts) canonical += "/" + part;
  return canonical.empty() ? std::string("/") : canonical;
}

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

Result RemoveFile(const std::string& path, Removal /*removal*/) {
  const SplitPath split = Split(path);
  UniqueFd folder;
  if (Result opened = OpenFolder(split.folder, folder); !opened) return opened;
  if (::unlinkat(folder.get(), split.name.c_str(), 0) != 0) {
    if (errno == ENOENT) return Result::Success();
    return FromErrno(errno);
  }
  return SyncFd(folder.get());
}

}  // namespace velmora::platform

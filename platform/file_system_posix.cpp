#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <new>
#include <string_view>
#include <vector>

#include "platform/internal_posix.h"
#include "platform/secret_text.h"
#include "platform/volume_owner.h"

namespace velmora::platform {
namespace {

Result NotRegular() { return Result::Failure("no es un archivo normal"); }
Result TooLarge() { return Result::Failure("el archivo es demasiado grande"); }
Result NoMemory() { return Result::Failure("no hay memoria suficiente"); }

// Flags of every open for reading: a fifo must not make the open wait for a
// writer, and a terminal must not become ours.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Opens `path` for reading and makes sure it is a regular file before a byte
// is read. `size` is its length at that moment.
Result OpenRegularForReading(const std::string& path, UniqueFd& fd, off_t& size,
                             ReadFailure& failure) {
  fd = UniqueFd(::open(path.c_str(), kReadFlags));
  if (!fd.valid()) {
    failure = errno == ENOENT ? ReadFailure::kMissing : ReadFailure::kOther;
    return FromErrno(errno);
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) {
    failure = ReadFailure::kOther;
    return FromErrno(errno);
  }
  if (!S_ISREG(status.st_mode)) {
    failure = ReadFailure::kOther;
    return S_ISDIR(status.st_mode) ? FromErrno(EISDIR) : NotRegular();
  }
  size = status.st_size;
  return Result::Success();
}

// One read(), repeated after a signal; the count read, or -1 with errno set.
ssize_t ReadSome(int fd, char* into, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, into, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

struct PathParts {
  std::string folder;
  std::string name;
};

PathParts SplitPath(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Our named temporaries: ".<name>.velmora-" and six characters of mkostemp.
constexpr std::string_view kTemporaryMark = ".velmora-";
constexpr std::size_t kTemporarySuffixLength = 6;
constexpr std::string_view kSuffixAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string TemporaryPrefix(const std::string& name) {
  return "." + name + std::string(kTemporaryMark);
}

bool IsTemporaryOf(std::string_view entry, const std::string& prefix) {
  return entry.size() == prefix.size() + kTemporarySuffixLength && entry.starts_with(prefix) &&
         entry.substr(prefix.size()).find_first_not_of(kSuffixAlphabet) == std::string_view::npos;
}

// True when no live replacement holds the temporary `name`: each keeps its
// file locked from creation to rename, and a killed process's locks go with
// it.
bool Abandoned(int dir, const std::string& folder, const char* name) {
  const UniqueFd file(::openat(dir, name, kReadFlags | O_NOFOLLOW));
  struct stat status {};
  return file.valid() && ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) &&
         OwnedByUs(status, folder + "/" + name) && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0;
}

// Removes the named temporaries an earlier kill left for this file: regular
// files of our naming that belong to us and that no live replacement holds,
// nothing else.
void RemoveStaleTemporaries(const PathParts& parts) {
  const UniqueFd dir(::open(parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return;
  const int scanFd = ::dup(dir.get());
  if (scanFd < 0) return;
  const DirectoryListing scan(::fdopendir(scanFd));
  if (!scan) {
    ::close(scanFd);
    return;
  }
  const std::string prefix = TemporaryPrefix(parts.name);
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(scan.get())) {
    if (!IsTemporaryOf(entry->d_name, prefix)) continue;
    struct stat status {};
    if (::fstatat(dir.get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && OwnedByUs(status, parts.folder + "/" + entry->d_name)) {
      stale.emplace_back(entry->d_name);
    }
  }
  for (const std::string& name : stale) {
    if (Abandoned(dir.get(), parts.folder, name.c_str())) ::unlinkat(dir.get(), name.c_str(), 0);
  }
}

// The permission bits the replacement must carry: the old file's, or those a
// plain creation would give under the current umask. The entry itself is
// looked at, never a link's target.
Result ReplacementMode(const std::string& path, mode_t& mode) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return FromErrno(EISDIR);
    if (S_ISREG(status.st_mode)) {
      mode = status.st_mode & 07777;
      return Result::Success();
    }
    if (!S_ISLNK(status.st_mode)) return NotRegular();
  } else if (errno != ENOENT) {
    return FromErrno(errno);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  mode = 0666 & ~mask;
  return Result::Success();
}

std::string ProcPathOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Whether an unnamed file can be given a name later: through /proc, or with
// the privilege to link a descriptor directly. Without either, a named
// temporary is used from the start.
bool CanLinkUnnamed(int fd) {
  return ::access(ProcPathOf(fd).c_str(), F_OK) == 0 || ::geteuid() == 0;
}

// The new content's file: unnamed where the system allows it, else a named
// temporary of ours. `temporary` is empty for an unnamed one.
Result CreateTemporary(const PathParts& parts, UniqueFd& fd, std::string& temporary) {
#ifdef O_TMPFILE
  fd = UniqueFd(::open(parts.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (fd.valid() && CanLinkUnnamed(fd.get())) {
    temporary.clear();
    return Result::Success();
  }
  fd.Close();
#endif
  temporary = parts.folder + "/" + TemporaryPrefix(parts.name) + "XXXXXX";
  fd = UniqueFd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd.valid()) return FromErrno(errno);
  // Held until the rename: tells this file from one a kill left behind.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return FromErrno(error);
  }
  return Result::Success();
}

// Links the unnamed file to `path`; false with errno set on failure.
bool LinkUnnamed(int fd, const std::string& path) {
  const std::string self = ProcPathOf(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

// Gives the finished unnamed file a temporary name of ours, for the rename.
Result NameUnnamed(int fd, const PathParts& parts, std::string& temporary) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string candidate = parts.folder + "/" + TemporaryPrefix(parts.name) + "XXXXXX";
    // mkstemp's names are only what we need here; the file it makes goes.
    UniqueFd probe(::mkostemp(candidate.data(), O_CLOEXEC));
    if (!probe.valid()) return FromErrno(errno);
    probe.Close();
    ::unlink(candidate.c_str());
    if (LinkUnnamed(fd, candidate)) {
      temporary = std::move(candidate);
      return Result::Success();
    }
    if (errno != EEXIST) return FromErrno(errno);
  }
  return FromErrno(EEXIST);
}

// Makes the rename durable. A folder some file system cannot flush is no
// failure: by then the new file is in place.
void SyncFolder(const std::string& folder) {
  const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

// `givenMode`, when set, replaces the bits the file would otherwise keep.
Result Replace(const std::string& path, const std::string& contents, const mode_t* givenMode,
               FolderFlush folderFlush) {
  const auto syncFolder = [&](const std::string& folder) {
    if (folderFlush == FolderFlush::kDone) SyncFolder(folder);
  };
  const PathParts parts = SplitPath(path);
  mode_t mode = 0;
  if (Result known = ReplacementMode(path, mode); !known) return known;
  if (givenMode != nullptr) mode = *givenMode & 07777;
  RemoveStaleTemporaries(parts);

  UniqueFd fd;
  std::string temporary;
  if (Result created = CreateTemporary(parts, fd, temporary); !created) return created;
  Result result = Result::Success();
  if (temporary.empty() && ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) result = FromErrno(errno);
  if (result) result = WriteAll(fd.get(), contents);
  // Created owner-only: where the volume keeps no modes it stays as shown.
  if (result && ::fchmod(fd.get(), mode) != 0 && !VolumeKeepsNoModes(errno)) {
    result = FromErrno(errno);
  }
  if (result && ::fsync(fd.get()) != 0) result = FromErrno(errno);
  if (result && temporary.empty()) {
    // Straight into place when the name is free; else named, then renamed.
    if (LinkUnnamed(fd.get(), path)) {
      fd.Close();
      syncFolder(parts.folder);
      return Result::Success();
    }
    result = errno == EEXIST ? NameUnnamed(fd.get(), parts, temporary) : FromErrno(errno);
  }
  // Renamed while still open and locked; flushed already, so the close
  // cannot lose any of the content.
  if (result && ::rename(temporary.c_str(), path.c_str()) != 0) result = FromErrno(errno);
  if (!result) {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    return result;
  }
  fd.Close();
  syncFolder(parts.folder);
  return result;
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

RemovalAtExit::RemovalAtExit(const std::string& path) : path_(path) {}

RemovalAtExit::~RemovalAtExit() { static_cast<void>(::unlink(path_.c_str())); }

Result ReadFileContents(const std::string& path, std::string& contents, ReadFailure& failure,
                        std::size_t limit) {
  failure = ReadFailure::kNone;
  try {
    UniqueFd fd;
    off_t size = 0;
    if (Result opened = OpenRegularForReading(path, fd, size, failure); !opened) return opened;
    if (size < 0 || static_cast<unsigned long long>(size) > limit) {
      failure = ReadFailure::kTooLarge;
      return TooLarge();
    }
    // Room for all of it at once, so no smaller copy is left behind in freed
    // memory: the settings file holds the key.
    std::string data;
    data.reserve(static_cast<std::size_t>(size));
    std::vector<char> chunk(64 * 1024);
    struct Wipe {
      std::vector<char>& bytes;
      ~Wipe() { WipeMemory(bytes.data(), bytes.size()); }
    } const wipe{chunk};
    for (;;) {
      const ssize_t got = ReadSome(fd.get(), chunk.data(), chunk.size());
      if (got < 0) {
        failure = ReadFailure::kOther;
        return FromErrno(errno);
      }
      if (got == 0) break;
      // A file that grows while it is read is held to the same limit.
      if (data.size() + static_cast<std::size_t>(got) > limit) {
        WipeMemory(data.data(), data.size());
        failure = ReadFailure::kTooLarge;
        return TooLarge();
      }
      data.append(chunk.data(), static_cast<std::size_t>(got));
    }
    contents = std::move(data);
    return Result::Success();
  } catch (const std::bad_alloc&) {
    failure = ReadFailure::kOther;
    return NoMemory();
  }
}

Result ReadFileStart(const std::string& path, std::span<char> buffer, std::size_t& got) {
  got = 0;
  UniqueFd fd;
  off_t size = 0;
  ReadFailure failure = ReadFailure::kNone;
  if (Result opened = OpenRegularForReading(path, fd, size, failure); !opened) return opened;
  while (got < buffer.size()) {
    const ssize_t read = ReadSome(fd.get(), buffer.data() + got, buffer.size() - got);
    if (read < 0) return FromErrno(errno);
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  return Result::Success();
}

Result ReplaceFileContents(const std::string& path, const std::string& contents) {
  try {
    return Replace(path, contents, nullptr, FolderFlush::kDone);
  } catch (const std::bad_alloc&) {
    return NoMemory();
  }
}

Result ReplaceFileContents(const std::string& path, const std::string& contents, unsigned mode,
                           FolderFlush folder) {
  try {
    const auto bits = static_cast<mode_t>(mode);
    return Replace(path, contents, &bits, folder);
  } catch (const std::bad_alloc&) {
    return NoMemory();
  }
}

Result FlushFile(const std::string& path) {
  // Never waits on a fifo nor takes a terminal; a link is not followed.
  const UniqueFd fd(::open(path.c_str(), kReadFlags | O_NOFOLLOW));
  if (!fd.valid()) return errno == ELOOP ? NotRegular() : FromErrno(errno);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return FromErrno(errno);
  if (!S_ISREG(status.st_mode)) return S_ISDIR(status.st_mode) ? FromErrno(EISDIR) : NotRegular();
  if (::fsync(fd.get()) != 0) return FromErrno(errno);
  return Result::Success();
}

void FlushFolder(const std::string& path) { SyncFolder(path.empty() ? "." : path); }

}  // namespace velmora::platform

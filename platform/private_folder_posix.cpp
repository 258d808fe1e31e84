/*
 * Holds a folder open by descriptor and, once OpenBase has succeeded, works relative to that
 * descriptor with plain single names, so a later rename of the path does not change which folder
 * is used. OpenChild and CreateChild hand out further open folders, and each object closes the
 * descriptor it owns. Files are written under a new name and synced; a replacement is then renamed
 * into place. Failures come back as a Result, mostly with the reason errno gave.
 */
#include "platform/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/internal_posix.h"

namespace velmora::platform {
namespace {

// Also the mask of the bits that CheckOwnFolder lets a folder keep.
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

Result IsALink() { return Result::Failure("es un enlace simbólico, y por seguridad no se sigue"); }
Result NotAFolder() { return Result::Failure("no es una carpeta"); }
Result NotOpen() { return Result::Failure("la carpeta no está abierta"); }

// Avoids a double slash: "/" and "a" give "/a", "/data" and "a" give "/data/a". The result is only
// kept for path(); the system calls on a child go through descriptors.
std::string Child(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// A name of this folder itself, never a path: "a/b" or ".." would leave it.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

Result BadName() { return Result::Failure("el nombre no es válido"); }

// Why `name` inside `folder` could not be opened as a folder.
Result ExplainOpenFailure(int folder, const std::string& name, int openError) {
  // The open's error alone does not clearly tell a link from a file, so the entry itself is looked
  // at. `openError` is passed by value because fstatat may change errno.
  struct stat status {};
  if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(status.st_mode)) return IsALink();
    if (!S_ISDIR(status.st_mode)) return NotAFolder();
  }
  return FromErrno(openError);
}

// The opened folder must be the user's; bits beyond 0700 are taken away.
Result CheckOwnFolder(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return FromErrno(errno);
  if (!S_ISDIR(status.st_mode)) return NotAFolder();
  if (status.st_uid != ::geteuid()) return Result::Failure("pertenece a otro usuario");
  // Only ever narrowed: a folder the user made read-only stays so.
  const mode_t bits = status.st_mode & 07777;
  // The mask 07777 takes in setuid, setgid and sticky too. 0755 has 0055 beyond 0700 and becomes
  // 0700; 0550 becomes 0500; 0500 has nothing beyond and is not touched.
  if ((bits & ~kFolderMode) != 0 && ::fchmod(fd, bits & kFolderMode) != 0) return FromErrno(errno);
  return Result::Success();
}

Result CreatePath(const std::string& path) {
  // Each missing component in turn, from the root down.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    // EEXIST only says that the name is taken. If something other than a folder holds it, the next
    // mkdir or OpenBase's second open fails.
    if (!prefix.empty() && ::mkdir(prefix.c_str(), kFolderMode) != 0 && errno != EEXIST) {
      return FromErrno(errno);
    }
    if (slash == std::string::npos) return Result::Success();
  }
}

// Replaces `names` with the entries of the open folder. The copied descriptor shares its read
// position with `fd`, hence the rewind: without it a second listing would start where the first
// one ended. For the same reason two listings of one descriptor must not run at once. After a read
// error `names` may hold only part of the entries.
Result NamesOf(int fd, std::vector<std::string>& names) {
  // fdopendir takes the descriptor over, so it gets a copy of its own.
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return FromErrno(errno);
  const DirectoryListing listing(::fdopendir(copy));
  if (!listing) {
    // Saved before close(), which may overwrite errno.
    const int error = errno;
    ::close(copy);
    return FromErrno(error);
  }
  ::rewinddir(listing.get());
  names.clear();
  // readdir returns null both at the end and on an error; only errno tells them apart, so it is
  // cleared before each call.
  errno = 0;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
    errno = 0;
  }
  const int error = errno;
  return error == 0 ? Result::Success() : FromErrno(error);
}

// Removes depth first: a folder is emptied through its own descriptor before it is removed from
// its parent. An entry that is already gone counts as removed. A failure stops the work at once,
// and what was removed until then stays removed.
Result RemoveIn(int folder, const std::string& name, int depth) {
  struct stat status {};
  if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? Result::Success() : FromErrno(errno);
  }
  if (!S_ISDIR(status.st_mode)) {
    if (::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) return FromErrno(errno);
    return Result::Success();
  }
  // The named entry has depth 0, so folders down to depth 16 are opened and one at depth 17 is
  // refused. This bounds the recursion and the descriptors held open, one for each level.
  if (depth > 16) return Result::Failure("hay demasiadas carpetas anidadas");
  // O_NOFOLLOW covers the time since fstatat: an entry swapped for a link meanwhile fails to open
  // instead of being entered.
  UniqueFd inner(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!inner.valid()) return ExplainOpenFailure(folder, name, errno);
  // The names are collected before anything is removed, so that removals do not disturb a listing
  // in progress.
  std::vector<std::string> names;
  if (Result listed = NamesOf(inner.get(), names); !listed) return listed;
  for (const std::string& each : names) {
    if (Result removed = RemoveIn(inner.get(), each, depth + 1); !removed) return removed;
  }
  if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
    return FromErrno(errno);
  }
  return Result::Success();
}

}  // namespace

PrivateFolder::PrivateFolder() = default;

PrivateFolder::~PrivateFolder() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor closes nothing.
PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept {
  // Without this check a self-move would close the descriptor it is meant to keep.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

Result PrivateFolder::OpenBase(const std::string& path, bool create) {
  if (!path.starts_with('/')) return Result::Failure("la ruta no es absoluta");
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Folders are created only when the path is missing; other errors, such as a refused permission,
  // are reported as they are.
  if (fd < 0 && errno == ENOENT && create) {
    if (Result made = CreatePath(path); !made) return made;
    fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (fd < 0) return FromErrno(errno);
  // The old descriptor is closed only once the new one is open, so a failed call leaves this
  // object as it was.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  path_ = path;
  return Result::Success();
}

// Tries mkdirat first and takes EEXIST as a folder to open, which leaves no gap between a look and
// the creation. The new folder is held in `opened` until the checks pass, so on failure it is
// closed and `child` stays unchanged.
Result PrivateFolder::OpenChild(const std::string& name, bool create, PrivateFolder& child) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  bool made = false;
  if (create) {
    if (::mkdirat(fd_, name.c_str(), kFolderMode) == 0) {
      made = true;
    } else if (errno != EEXIST) {
      return FromErrno(errno);
    }
  }
  PrivateFolder opened;
  opened.fd_ = ::openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (opened.fd_ < 0) return ExplainOpenFailure(fd_, name, errno);
  // Checks the open descriptor, not the name, so the folder checked is the one that will be used.
  if (Result own = CheckOwnFolder(opened.fd_); !own) return own;
  // A new entry lasts through a crash only once its parent folder is synced.
  if (made) {
    if (Result synced = Sync(); !synced) return synced;
  }
  opened.path_ = Child(path_, name);
  child = std::move(opened);
  return Result::Success();
}

Result PrivateFolder::CreateChild(const std::string& name, PrivateFolder& child) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  if (::mkdirat(fd_, name.c_str(), kFolderMode) != 0) return FromErrno(errno);
  // The folder exists by now, so OpenChild is called without `create` and does not sync the
  // parent; that is left to Sync().
  return OpenChild(name, false, child);
}

Result PrivateFolder::KindOf(const std::string& name, EntryKind& kind) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  struct stat status {};
  if (::fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return FromErrno(errno);
    // A missing entry is an answer here, not a failure; ModifiedNs, in contrast, fails on one.
    kind = EntryKind::kMissing;
    return Result::Success();
  }
  if (S_ISLNK(status.st_mode)) {
    kind = EntryKind::kLink;
  } else if (S_ISDIR(status.st_mode)) {
    kind = EntryKind::kFolder;
  } else if (S_ISREG(status.st_mode)) {
    kind = EntryKind::kFile;
  } else {
    kind = EntryKind::kOther;
  }
  return Result::Success();
}

Result PrivateFolder::Names(std::vector<std::string>& names) const {
  if (fd_ < 0) return NotOpen();
  return NamesOf(fd_, names);
}

Result PrivateFolder::ModifiedNs(const std::string& name, std::int64_t& modifiedNs) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  struct stat status {};
  if (::fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return FromErrno(errno);
  // Widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005.
  modifiedNs =
      static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  return Result::Success();
}

Result PrivateFolder::WriteNewFile(const std::string& name, std::string_view bytes) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  UniqueFd fd(
      ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode));
  if (!fd.valid()) return FromErrno(errno);
  // Each later step runs only while `result` is still good, so the first error is the one
  // reported.
  Result result = WriteAll(fd.get(), bytes);
  // The mode given to openat is cut by the umask; this sets it exactly.
  if (result && ::fchmod(fd.get(), kFileMode) != 0) result = FromErrno(errno);
  if (result && ::fsync(fd.get()) != 0) result = FromErrno(errno);
  if (result) {
    // Closed by hand because a write error may show up only at close, where the destructor could
    // not report it.
    if (const int closeError = fd.Close(); closeError != 0) result = FromErrno(closeError);
  }
  // O_EXCL made this call the file's creator, so the removal is of its own unfinished file.
  if (!result) ::unlinkat(fd_, name.c_str(), 0);
  return result;
}

Result PrivateFolder::ReplaceWholeFile(const std::string& name, const std::string& temporary,
                                       std::string_view bytes) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name) || !PlainName(temporary) || name == temporary) return BadName();
  // A `temporary` left by an earlier kill makes this fail with EEXIST, so the caller needs a free
  // name each time.
  if (Result written = WriteNewFile(temporary, bytes); !written) return written;
  // rename() replaces a link at `name` itself, never what it points to.
  if (::renameat(fd_, temporary.c_str(), fd_, name.c_str()) != 0) {
    const int error = errno;
    ::unlinkat(fd_, temporary.c_str(), 0);
    return FromErrno(error);
  }
  // If this fails, `name` already holds the new bytes; only their survival of a crash is in doubt.
  return Sync();
}

Result PrivateFolder::ReadFile(const std::string& name, std::string& bytes,
                               std::uint64_t limit) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  UniqueFd fd(
      ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ELOOP) return IsALink();
    return FromErrno(errno);
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return FromErrno(errno);
  if (!S_ISREG(status.st_mode)) return Result::Failure("no es un archivo normal");
  // Refuses early by size, without reading; exactly `limit` bytes are allowed. ReadToEnd applies
  // the limit again, since the file may grow meanwhile.
  if (static_cast<std::uint64_t>(status.st_size) > limit) {
    return Result::Failure("es demasiado grande");
  }
  bool tooLarge = false;
  Result read = ReadToEnd(fd.get(), limit, bytes, tooLarge);
  if (tooLarge) return Result::Failure("es demasiado grande");
  return read;
}

Result PrivateFolder::RenameNoReplace(const std::string& from, const std::string& to) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(from) || !PlainName(to)) return BadName();
  if (::renameat2(fd_, from.c_str(), fd_, to.c_str(), RENAME_NOREPLACE) == 0) {
    return Result::Success();
  }
  // An existing `to` ends here with EEXIST. EINVAL and ENOSYS mean that the file system or the
  // kernel lacks the flag.
  if (errno != EINVAL && errno != ENOSYS) return FromErrno(errno);
  // A file system without the flag: look first. Only this program makes
  // these names, so the gap between the look and the rename is harmless.
  struct stat status {};
  if (::fstatat(fd_, to.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return FromErrno(EEXIST);
  if (::renameat(fd_, from.c_str(), fd_, to.c_str()) != 0) return FromErrno(errno);
  return Result::Success();
}

Result PrivateFolder::RemoveTree(const std::string& name) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  // A name that does not exist is a success, so a removal can be repeated.
  return RemoveIn(fd_, name, 0);
}

Result PrivateFolder::Sync() const {
  if (fd_ < 0) return NotOpen();
  return ::fsync(fd_) == 0 ? Result::Success() : FromErrno(errno);
}

}  // namespace velmora::platform

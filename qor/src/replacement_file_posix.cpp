#include "replacement_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sodium.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "file_owner.h"

namespace qor {
namespace {

constexpr mode_t kNewFileMode = S_IRUSR | S_IWUSR;
constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;
constexpr std::string_view kTemporaryPrefix = ".qor-";
constexpr std::size_t kTemporarySuffixLength = 6;  // what mkostemp puts for "XXXXXX"
constexpr std::string_view kSuffixAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode the new file takes, or false when the destination cannot be
// replaced by a file (a directory, a device, a fifo). The entry itself is
// looked at: a symbolic link is replaced like a missing file, and its
// target, which may be anyone's, is neither written nor asked for a mode.
bool ModeFor(const std::string& destination, ReplacementFile::KeptBits kept, mode_t& mode) {
  struct stat info {};
  if (::lstat(destination.c_str(), &info) != 0) {
    mode = kNewFileMode;
    return errno == ENOENT;
  }
  if (S_ISLNK(info.st_mode)) {
    mode = kNewFileMode;
    return true;
  }
  const bool keeps =
      kept == ReplacementFile::KeptBits::kAnyOwners || OwnedByCaller(info, destination);
  mode = keeps ? info.st_mode & kPermissionBits : kNewFileMode;
  return S_ISREG(info.st_mode);
}

bool IsTemporaryName(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix) ||
      name.size() != kTemporaryPrefix.size() + kTemporarySuffixLength) {
    return false;
  }
  return name.substr(kTemporaryPrefix.size()).find_first_not_of(kSuffixAlphabet) ==
         std::string_view::npos;
}

// True when no live replacement holds the temporary `name`: each one keeps
// its file locked from creation to rename, and a killed process's locks go
// with it.
bool Abandoned(int dir, const std::string& folder, const std::string& name) {
  const FileDescriptor file(
      ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  return file.valid() && ::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) &&
         OwnedByCaller(info, folder + "/" + name) && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0;
}

// Removes what an earlier kill left of this library's named temporaries:
// regular files of the right name that belong to the caller and that no
// live replacement holds, nothing else.
void RemoveStaleTemporaries(const std::string& folder) {
  const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) {
    return;
  }
  const int scanFd = ::dup(dir.get());
  if (scanFd < 0) {
    return;
  }
  // Closed however the scan ends, an exception included.
  const std::unique_ptr<DIR, int (*)(DIR*)> scan(::fdopendir(scanFd), &::closedir);
  if (!scan) {
    ::close(scanFd);
    return;
  }
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(scan.get())) {
    if (!IsTemporaryName(entry->d_name)) {
      continue;
    }
    struct stat info {};
    if (::fstatat(dir.get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && OwnedByCaller(info, folder + "/" + entry->d_name)) {
      stale.emplace_back(entry->d_name);
    }
  }
  for (const std::string& name : stale) {
    if (Abandoned(dir.get(), folder, name)) {
      ::unlinkat(dir.get(), name.c_str(), 0);
    }
  }
}

std::string RandomTemporaryPath(const std::string& folder) {
  std::string name = folder + "/" + std::string(kTemporaryPrefix);
  for (std::size_t i = 0; i < kTemporarySuffixLength; ++i) {
    name.push_back(
        kSuffixAlphabet[randombytes_uniform(static_cast<std::uint32_t>(kSuffixAlphabet.size()))]);
  }
  return name;
}

std::string ProcPathOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Whether an unnamed file can be given a name later: through /proc, or with
// the privilege to link a descriptor directly. Without either, a named
// temporary is used from the start.
bool CanLinkUnnamed(int fd) {
  return ::access(ProcPathOf(fd).c_str(), F_OK) == 0 || ::geteuid() == 0;
}

// Gives the unnamed file `fd` the name `path`; fails with EEXIST when the
// name is taken. Through /proc first, which needs no privilege.
bool LinkUnnamed(int fd, const std::string& path) {
  const std::string self = ProcPathOf(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  if (errno == EEXIST) {
    return false;
  }
  return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

}  // namespace

ReplacementFile::~ReplacementFile() { Discard(); }

bool ReplacementFile::Open(const std::string& destination, KeptBits kept) {
  Discard();
  mode_t mode = 0;
  if (destination.empty() || !ModeFor(destination, kept, mode)) {
    return false;
  }
  const std::string folder = FolderOf(destination);
  RemoveStaleTemporaries(folder);
  FileDescriptor file;
  std::string temporaryPath;
#ifdef O_TMPFILE
  file = FileDescriptor(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode));
  if (file.valid() && !CanLinkUnnamed(file.get())) {
    file.Close();
  }
#endif
  const bool unnamed = file.valid();
  if (!unnamed) {
    std::string name = folder + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
    std::vector<char> pattern(name.begin(), name.end());
    pattern.push_back('\0');
    file = FileDescriptor(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!file.valid()) {
      return false;
    }
    temporaryPath = pattern.data();
  }
  destination_ = destination;
  folder_ = folder;
  temporaryPath_ = std::move(temporaryPath);
  unnamed_ = unnamed;
  file_ = std::move(file);
  // Held until the rename: tells this file from one a kill left behind.
  // A volume that keeps no modes (FAT) leaves the file as it shows them all.
  if (::flock(file_.get(), LOCK_EX | LOCK_NB) != 0 ||
      (::fchmod(file_.get(), mode) != 0 && !VolumeKeepsNoModes(errno))) {
    Discard();
    return false;
  }
  return true;
}

bool ReplacementFile::Write(const unsigned char* data, std::size_t size) {
  if (!file_.valid()) {
    return false;
  }
  std::size_t done = 0;
  while (done < size) {
    const ssize_t written = ::write(file_.get(), data + done, size - done);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      Discard();
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

bool ReplacementFile::Commit(Survival survival) {
  if (!file_.valid() || (survival == Survival::kOldOrNew && ::fsync(file_.get()) != 0) ||
      !Publish()) {
    Discard();
    return false;
  }
  temporaryPath_.clear();
  unnamed_ = false;
  return true;
}

// Puts the flushed content at the destination's name: an unnamed file is
// linked straight there when the name is free, else it gets a temporary name
// and is renamed over the destination like a named one.
bool ReplacementFile::Publish() {
  if (unnamed_) {
    if (LinkUnnamed(file_.get(), destination_)) {
      file_.Close();
      return true;
    }
    if (errno != EEXIST) {
      return false;
    }
    for (int attempt = 0; attempt < 16 && temporaryPath_.empty(); ++attempt) {
      std::string candidate = RandomTemporaryPath(folder_);
      if (LinkUnnamed(file_.get(), candidate)) {
        temporaryPath_ = std::move(candidate);
      } else if (errno != EEXIST) {
        return false;
      }
    }
    if (temporaryPath_.empty()) {
      return false;
    }
  }
  // Renamed while still open and locked.
  if (::rename(temporaryPath_.c_str(), destination_.c_str()) != 0) {
    return false;
  }
  temporaryPath_.clear();
  file_.Close();
  return true;
}

void ReplacementFile::Discard() {
  file_.Close();
  if (!temporaryPath_.empty()) {
    ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
  }
  unnamed_ = false;
}

}  // namespace qor

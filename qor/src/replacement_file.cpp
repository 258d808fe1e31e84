#include "replacement_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace qor {
namespace {

constexpr mode_t kNewFileMode = S_IRUSR | S_IWUSR;
constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode the new file takes, or false when the destination cannot be
// replaced by a file (a directory, a device, a fifo).
bool ModeFor(const std::string& destination, mode_t& mode) {
  struct stat info {};
  if (::stat(destination.c_str(), &info) != 0) {
    mode = kNewFileMode;
    return errno == ENOENT;
  }
  mode = info.st_mode & kPermissionBits;
  return S_ISREG(info.st_mode);
}

// Makes the rename itself durable. Some file systems cannot sync a folder;
// by then the new file is in place, so this is best effort.
void SyncFolder(const std::string& folder) {
  const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) {
    ::fsync(dir.get());
  }
}

}  // namespace

ReplacementFile::~ReplacementFile() { Discard(); }

bool ReplacementFile::Open(const std::string& destination) {
  Discard();
  mode_t mode = 0;
  if (destination.empty() || !ModeFor(destination, mode)) {
    return false;
  }
  std::string name = FolderOf(destination) + "/.qor-XXXXXX";
  std::vector<char> pattern(name.begin(), name.end());
  pattern.push_back('\0');
  FileDescriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!file.valid()) {
    return false;
  }
  destination_ = destination;
  temporaryPath_ = pattern.data();
  file_ = std::move(file);
  if (::fchmod(file_.get(), mode) != 0) {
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

bool ReplacementFile::Commit() {
  if (!file_.valid() || ::fsync(file_.get()) != 0 || !file_.Close() ||
      ::rename(temporaryPath_.c_str(), destination_.c_str()) != 0) {
    Discard();
    return false;
  }
  temporaryPath_.clear();
  SyncFolder(FolderOf(destination_));
  return true;
}

void ReplacementFile::Discard() {
  file_.Close();
  if (!temporaryPath_.empty()) {
    ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
  }
}

}  // namespace qor

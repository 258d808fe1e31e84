#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/internal_win32.h"
#include "platform/owner_only_win32.h"
#include "platform/private_folder.h"
#include "platform/windows_text.h"

// The Windows form. Windows keeps no descriptor of the folder here: every
// call goes by path, and every entry is looked at without following a
// reparse point (symbolic link or junction) before it is used. Every folder
// and file made here gets a protected owner-only DACL, the Windows form of
// 0700 and 0600; an existing folder keeps the DACL it has.
namespace velmora::platform {
namespace {

constexpr int kOpen = 1;

Result IsALink() { return Result::Failure("es un enlace simbólico, y por seguridad no se sigue"); }
Result NotOpen() { return Result::Failure("la carpeta no está abierta"); }
Result BadName() { return Result::Failure("el nombre no es válido"); }

bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string::npos;
}

std::string Child(const std::string& folder, const std::string& name) {
  return (folder.ends_with('\\') || folder.ends_with('/')) ? folder + name : folder + "\\" + name;
}

EntryKind KindAt(const std::string& path, bool& failed) {
  failed = false;
  const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return EntryKind::kMissing;
    failed = true;
    return EntryKind::kMissing;
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::kLink;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::kFolder;
  return EntryKind::kFile;
}

// Makes one folder, owner-only.
bool MakeFolder(const std::string& path) {
  OwnerOnlySecurity security(true);
  if (!security.ok()) return false;
  return ::CreateDirectoryW(WideFromUtf8(path).c_str(), security.attributes()) != 0;
}

// Opens the entry itself, never what a reparse point leads to. `security`
// applies to a file it creates.
HANDLE OpenEntry(const std::string& path, DWORD access, DWORD disposition,
                 SECURITY_ATTRIBUTES* security = nullptr) {
  return ::CreateFileW(
      WideFromUtf8(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      security, disposition, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

Result RemoveAt(const std::string& path, int depth) {
  bool failed = false;
  const EntryKind kind = KindAt(path, failed);
  if (failed) return FromLastError();
  switch (kind) {
    case EntryKind::kMissing:
      return Result::Success();
    case EntryKind::kLink: {
      // A link to a folder is removed as a folder, without entering it.
      const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(path).c_str());
      const BOOL removed = (attributes & FILE_ATTRIBUTE_DIRECTORY)
                               ? ::RemoveDirectoryW(WideFromUtf8(path).c_str())
                               : ::DeleteFileW(WideFromUtf8(path).c_str());
      return removed ? Result::Success() : FromLastError();
    }
    case EntryKind::kFolder:
      break;
    default:
      return ::DeleteFileW(WideFromUtf8(path).c_str()) ? Result::Success() : FromLastError();
  }
  if (depth > 16) return Result::Failure("hay demasiadas carpetas anidadas");
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(WideFromUtf8(Child(path, "*")).c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = Utf8FromWide(found.cFileName);
      if (name == "." || name == "..") continue;
      if (Result removed = RemoveAt(Child(path, name), depth + 1); !removed) {
        ::FindClose(search);
        return removed;
      }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  return ::RemoveDirectoryW(WideFromUtf8(path).c_str()) ? Result::Success() : FromLastError();
}

}  // namespace

PrivateFolder::PrivateFolder() = default;
PrivateFolder::~PrivateFolder() = default;
PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}
PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept {
  if (this != &other) {
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

Result PrivateFolder::OpenBase(const std::string& path, bool create) {
  bool failed = false;
  EntryKind kind = KindAt(path, failed);
  if (failed) return FromLastError();
  if (kind == EntryKind::kMissing && create) {
    // Each missing component in turn.
    for (std::size_t at = path.find_first_of("\\/", 3);; at = path.find_first_of("\\/", at + 1)) {
      const std::string prefix = path.substr(0, at);
      if (!MakeFolder(prefix) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        return FromLastError();
      }
      if (at == std::string::npos) break;
    }
    kind = KindAt(path, failed);
  }
  if (kind == EntryKind::kMissing) return Result::Failure("no existe el archivo o la carpeta");
  if (kind != EntryKind::kFolder && kind != EntryKind::kLink) {
    return Result::Failure("no es una carpeta");
  }
  fd_ = kOpen;
  path_ = path;
  return Result::Success();
}

Result PrivateFolder::OpenChild(const std::string& name, bool create, PrivateFolder& child) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  const std::string path = Child(path_, name);
  if (create && !MakeFolder(path) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
    return FromLastError();
  }
  bool failed = false;
  const EntryKind kind = KindAt(path, failed);
  if (failed) return FromLastError();
  if (kind == EntryKind::kLink) return IsALink();
  if (kind == EntryKind::kMissing) return Result::Failure("no existe el archivo o la carpeta");
  if (kind != EntryKind::kFolder) return Result::Failure("no es una carpeta");
  child.fd_ = kOpen;
  child.path_ = path;
  return Result::Success();
}

Result PrivateFolder::CreateChild(const std::string& name, PrivateFolder& child) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  if (!MakeFolder(Child(path_, name))) return FromLastError();
  return OpenChild(name, false, child);
}

Result PrivateFolder::KindOf(const std::string& name, EntryKind& kind) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  bool failed = false;
  kind = KindAt(Child(path_, name), failed);
  return failed ? FromLastError() : Result::Success();
}

Result PrivateFolder::Names(std::vector<std::string>& names) const {
  if (fd_ < 0) return NotOpen();
  names.clear();
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(WideFromUtf8(Child(path_, "*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return FromLastError();
  do {
    const std::string name = Utf8FromWide(found.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return Result::Success();
}

Result PrivateFolder::ModifiedNs(const std::string& name, std::int64_t& modifiedNs) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(WideFromUtf8(Child(path_, name)).c_str(), GetFileExInfoStandard,
                              &data)) {
    return FromLastError();
  }
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
      data.ftLastWriteTime.dwLowDateTime;
  // 100 ns ticks since 1601 to nanoseconds since 1970.
  modifiedNs = (static_cast<std::int64_t>(ticks) - 116444736000000000LL) * 100;
  return Result::Success();
}

Result PrivateFolder::WriteNewFile(const std::string& name, std::string_view bytes) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  const std::string path = Child(path_, name);
  OwnerOnlySecurity security;
  if (!security.ok()) return FromLastError();
  HANDLE file = OpenEntry(path, GENERIC_WRITE, CREATE_NEW, security.attributes());
  if (file == INVALID_HANDLE_VALUE) return FromLastError();
  Result result = WriteAll(file, bytes);
  if (result && !::FlushFileBuffers(file)) result = FromLastError();
  if (!::CloseHandle(file) && result) result = FromLastError();
  if (!result) ::DeleteFileW(WideFromUtf8(path).c_str());
  return result;
}

Result PrivateFolder::ReplaceWholeFile(const std::string& name, const std::string& temporary,
                                       std::string_view bytes) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name) || !PlainName(temporary) || name == temporary) return BadName();
  if (Result written = WriteNewFile(temporary, bytes); !written) return written;
  // The rename replaces a link at `name` itself; write-through makes it
  // durable before the call returns.
  const std::wstring from = WideFromUtf8(Child(path_, temporary));
  if (!::MoveFileExW(from.c_str(), WideFromUtf8(Child(path_, name)).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Result failed = FromLastError();
    ::DeleteFileW(from.c_str());
    return failed;
  }
  return Result::Success();
}

Result PrivateFolder::ReadFile(const std::string& name, std::string& bytes,
                               std::uint64_t limit) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  // Closed however the read ends, for want of memory too: a handle left open
  // would keep the file at its name after its deletion.
  const UniqueHandle opened(OpenEntry(Child(path_, name), GENERIC_READ, OPEN_EXISTING));
  if (!opened.valid()) return FromLastError();
  const HANDLE file = opened.get();
  BY_HANDLE_FILE_INFORMATION information{};
  Result result = Result::Success();
  if (!::GetFileInformationByHandle(file, &information)) {
    result = FromLastError();
  } else if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    result = IsALink();
  } else if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    result = Result::Failure("no es un archivo normal");
  } else if ((static_cast<std::uint64_t>(information.nFileSizeHigh) << 32 |
              information.nFileSizeLow) > limit) {
    result = Result::Failure("es demasiado grande");
  }
  if (result) {
    bool tooLarge = false;
    result = ReadToEnd(file, limit, bytes, tooLarge);
    if (tooLarge) result = Result::Failure("es demasiado grande");
  }
  return result;
}

Result PrivateFolder::RenameNoReplace(const std::string& from, const std::string& to) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(from) || !PlainName(to)) return BadName();
  // Without MOVEFILE_REPLACE_EXISTING an existing target is never replaced.
  if (!::MoveFileExW(WideFromUtf8(Child(path_, from)).c_str(),
                     WideFromUtf8(Child(path_, to)).c_str(), MOVEFILE_WRITE_THROUGH)) {
    return FromLastError();
  }
  return Result::Success();
}

Result PrivateFolder::RemoveTree(const std::string& name) const {
  if (fd_ < 0) return NotOpen();
  if (!PlainName(name)) return BadName();
  return RemoveAt(Child(path_, name), 0);
}

// Folder entries on NTFS are made durable by its journal; there is no call
// to sync a folder as there is on POSIX.
Result PrivateFolder::Sync() const { return fd_ < 0 ? NotOpen() : Result::Success(); }

}  // namespace velmora::platform

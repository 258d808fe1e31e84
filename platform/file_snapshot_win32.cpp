#include <windows.h>
// After <windows.h>, which it needs.
#include <aclapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_snapshot.h"
#include "platform/file_system.h"
#include "platform/internal_win32.h"
#include "platform/owner_only_win32.h"
#include "platform/windows_text.h"

// The Windows form. Files carry no POSIX permission bits here: `mode` is
// kept in SnapshotIdentity as 0600 and ignored when a file is put back; the
// DACL takes its place.
namespace velmora::platform {
namespace {

std::int64_t Nanoseconds(const FILETIME& time) {
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return (static_cast<std::int64_t>(ticks) - 116444736000000000LL) * 100;
}

}  // namespace

FileSnapshot ReadFileSnapshot(const std::string& path) {
  FileSnapshot snapshot;
  // Closed however the read ends, for want of memory too: a handle left open
  // would keep the file at its name after its deletion.
  const UniqueHandle opened(::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                          nullptr));
  const HANDLE file = opened.get();
  if (!opened.valid()) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return snapshot;
    snapshot.kind = FileKind::kUnreadable;
    snapshot.reason = LastErrorText(::GetLastError());
    return snapshot;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(file, &information)) {
    snapshot.kind = FileKind::kUnreadable;
    snapshot.reason = LastErrorText(::GetLastError());
  } else if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    snapshot.kind = FileKind::kNotRegular;
    snapshot.reason = "es una carpeta, no un archivo";
  } else if (::GetFileType(file) != FILE_TYPE_DISK) {
    snapshot.kind = FileKind::kNotRegular;
    snapshot.reason = "no es un archivo normal";
  } else {
    const std::uint64_t size =
        static_cast<std::uint64_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
    std::string data;
    bool ok = size <= kSnapshotSizeLimit;
    snapshot.reason = ok ? std::string() : std::string("es demasiado grande");
    char chunk[64 * 1024];
    while (ok) {
      DWORD got = 0;
      if (!::ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
        ok = false;
        snapshot.reason = LastErrorText(::GetLastError());
        break;
      }
      if (got == 0) break;
      data.append(chunk, got);
      if (data.size() > kSnapshotSizeLimit) {
        ok = false;
        snapshot.reason = "es demasiado grande";
      }
    }
    if (ok) {
      snapshot.kind = FileKind::kRegular;
      snapshot.identity = SnapshotIdentity{
          information.dwVolumeSerialNumber,
          static_cast<std::uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow,
          data.size(), Nanoseconds(information.ftLastWriteTime), 0600};
      snapshot.bytes = std::move(data);
    } else {
      snapshot.kind = FileKind::kUnreadable;
    }
  }
  return snapshot;
}

std::string CanonicalPath(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path);
  const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD written = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  full.resize(written);
  // "C:\" keeps its separator; any other path loses a trailing one.
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  return Utf8FromWide(full);
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

Result ReplaceFileContents(const std::string& path, const std::string& contents,
                           unsigned /*mode*/) {
  if (IsFolder(path)) return Result::Failure("es una carpeta");
  // The new file takes the DACL of the file it replaces, as the bits are
  // kept on Linux; where there is none, owner-only, as the kept copy was.
  PSECURITY_DESCRIPTOR kept = nullptr;
  const bool keeps =
      ::GetNamedSecurityInfoW(WideFromUtf8(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, nullptr, nullptr, &kept) == ERROR_SUCCESS;
  OwnerOnlySecurity ownerOnly;
  SECURITY_ATTRIBUTES keptAttributes{sizeof(SECURITY_ATTRIBUTES), kept, FALSE};
  SECURITY_ATTRIBUTES* security = keeps ? &keptAttributes : ownerOnly.attributes();
  if (security == nullptr) return FromLastError();
  // Beside the file, so the move stays on one volume, and named as every
  // replacement's temporary is: what a killed one left goes with the next.
  const std::wstring target = WideFromUtf8(path);
  RemoveStaleTemporaries(target);
  std::wstring temporary;
  UniqueHandle file = CreateTemporaryBeside(target, temporary, security);
  if (kept != nullptr) ::LocalFree(kept);
  if (!file.valid()) return FromLastError();
  Result result = WriteAll(file.get(), contents);
  if (result && !::FlushFileBuffers(file.get())) result = FromLastError();
  if (!file.Close() && result) result = FromLastError();
  if (result && !::MoveFileExW(temporary.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    result = FromLastError();
  }
  if (!result) ::DeleteFileW(temporary.c_str());
  return result;
}

Result RemoveFile(const std::string& path, Removal /*removal*/) {
  if (IsFolder(path)) return Result::Failure("es una carpeta");
  if (!::DeleteFileW(WideFromUtf8(path).c_str())) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return Result::Success();
    return FromLastError();
  }
  return Result::Success();
}

}  // namespace velmora::platform

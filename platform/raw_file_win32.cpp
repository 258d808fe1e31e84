// RawFile on Windows: CreateFileW, positioned ReadFile/WriteFile. The handle
// is kept as a C runtime descriptor (_open_osfhandle), so the class keeps
// the plain number of its header on both systems.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/error_text.h"
#include "platform/internal_win32.h"
#include "platform/owner_only_win32.h"
#include "platform/raw_file.h"
#include "platform/windows_text.h"

namespace velmora::platform {
namespace {

Result NotOpen() { return Result::Failure("el archivo no está abierto"); }

Result PathFailure(DWORD code, const std::wstring& path) {
  return Result::Failure(PathErrorText(code, path));
}

constexpr const char* kNotOurs = "no es un archivo normal de este usuario con un solo nombre";

// A regular file (no folder, device or link) with one name.
bool IsPlainSingleFile(const BY_HANDLE_FILE_INFORMATION& info) {
  return (info.dwFileAttributes &
          (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
         info.nNumberOfLinks == 1;
}

// What is at the path, looked at without opening it for writing: a regular
// file of ours (see OwnerOf: a volume that keeps no owners leaves the other
// checks alone to decide) with one name, or a refusal.
Result CheckRegularOfOurs(const std::wstring& path) {
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // Closed however the check ends, for want of memory in OwnerOf too: a
  // handle left open would keep the file, the plaintext temporary among
  // them, at its name after its deletion, for as long as the process runs.
  UniqueHandle handle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL, kShareAll,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  // A share may refuse the right to read security; the owner is then
  // judged unknown, unless the volume keeps none.
  const bool canReadControl = handle.valid();
  if (!canReadControl && ::GetLastError() == ERROR_ACCESS_DENIED) {
    handle = UniqueHandle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  }
  if (!handle.valid()) return Result::Failure(PathErrorText(::GetLastError(), path));
  BY_HANDLE_FILE_INFORMATION info{};
  const bool plain = ::GetFileType(handle.get()) == FILE_TYPE_DISK &&
                     ::GetFileInformationByHandle(handle.get(), &info) && IsPlainSingleFile(info);
  const char* refusal = plain ? OwnerRefusal(OwnerOf(handle.get(), canReadControl)) : kNotOurs;
  return refusal == nullptr ? Result::Success() : Result::Failure(refusal);
}

// The handle as the C runtime descriptor the class keeps.
Result Adopt(HANDLE handle, int& fd) {
  const int adopted = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (adopted < 0) {
    ::CloseHandle(handle);
    return Result::Failure(LastErrorText(ERROR_TOO_MANY_OPEN_FILES));
  }
  fd = adopted;
  return Result::Success();
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

OVERLAPPED At(std::uint64_t position) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
  where.OffsetHigh = static_cast<DWORD>(position >> 32);
  return where;
}

// One call moves at most this much, so the count fits a DWORD.
constexpr std::size_t kChunk = 1u << 30;

}  // namespace

RawFile::RawFile() = default;

RawFile::~RawFile() {
  if (fd_ >= 0) ::_close(fd_);
}

RawFile::RawFile(RawFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

RawFile& RawFile::operator=(RawFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::_close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Result RawFile::Create(const std::string& path) {
  if (fd_ >= 0) return Result::Failure("ya hay un archivo abierto");
  // Owner-only: these files hold the passwords in plain form. CREATE_NEW
  // fails on anything at the path, a link included.
  OwnerOnlySecurity security;
  if (!security.ok()) return FromLastError();
  const std::wstring wide = WideFromUtf8(path);
  HANDLE handle =
      ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, security.attributes(),
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return PathFailure(::GetLastError(), wide);
  return Adopt(handle, fd_);
}

Result RawFile::OpenExisting(const std::string& path) {
  if (fd_ >= 0) return Result::Failure("ya hay un archivo abierto");
  const std::wstring wide = WideFromUtf8(path);
  // Looked at before it is opened for writing: a folder, a device or a link
  // at the path is never opened for writing.
  if (Result checked = CheckRegularOfOurs(wide); !checked) return checked;
  HANDLE handle =
      ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return PathFailure(::GetLastError(), wide);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info) || !IsPlainSingleFile(info)) {
    ::CloseHandle(handle);
    return Result::Failure(kNotOurs);
  }
  return Adopt(handle, fd_);
}

Result RawFile::Identify(const std::string& path, FileIdentity& identity) const {
  if (fd_ < 0) return NotOpen();
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(HandleOf(fd_), &info)) return FromLastError();
  // Still the file at the path: the same volume and file index there.
  const std::wstring wide = WideFromUtf8(path);
  HANDLE atPath = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (atPath == INVALID_HANDLE_VALUE) return PathFailure(::GetLastError(), wide);
  BY_HANDLE_FILE_INFORMATION named{};
  const bool same = ::GetFileInformationByHandle(atPath, &named) &&
                    named.dwVolumeSerialNumber == info.dwVolumeSerialNumber &&
                    named.nFileIndexHigh == info.nFileIndexHigh &&
                    named.nFileIndexLow == info.nFileIndexLow;
  ::CloseHandle(atPath);
  if (!same || !IsPlainSingleFile(info)) return Result::Failure(kNotOurs);
  FILE_BASIC_INFO times{};
  if (!::GetFileInformationByHandleEx(HandleOf(fd_), FileBasicInfo, &times, sizeof(times))) {
    return FromLastError();
  }
  identity = FileIdentity{};
  identity.device = info.dwVolumeSerialNumber;
  identity.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  identity.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  // 100 ns units: seconds and nanoseconds, as the POSIX times are kept.
  identity.changedSeconds = times.ChangeTime.QuadPart / 10'000'000;
  identity.changedNanoseconds = (times.ChangeTime.QuadPart % 10'000'000) * 100;
  identity.modifiedSeconds = times.LastWriteTime.QuadPart / 10'000'000;
  identity.modifiedNanoseconds = (times.LastWriteTime.QuadPart % 10'000'000) * 100;
  return Result::Success();
}

bool RawFile::isOpen() const { return fd_ >= 0; }

Result RawFile::ReadAt(std::uint64_t position, std::span<std::uint8_t> buffer) const {
  if (fd_ < 0) return NotOpen();
  std::size_t done = 0;
  while (done < buffer.size()) {
    OVERLAPPED where = At(position + done);
    const auto want = static_cast<DWORD>(std::min(buffer.size() - done, kChunk));
    DWORD got = 0;
    if (!::ReadFile(HandleOf(fd_), buffer.data() + done, want, &got, &where)) {
      if (::GetLastError() == ERROR_HANDLE_EOF)
        got = 0;
      else
        return FromLastError();
    }
    if (got == 0) return Result::Failure("el archivo termina antes de lo esperado");
    done += got;
  }
  return Result::Success();
}

Result RawFile::WriteAt(std::uint64_t position, std::span<const std::uint8_t> data) {
  if (fd_ < 0) return NotOpen();
  std::size_t done = 0;
  while (done < data.size()) {
    OVERLAPPED where = At(position + done);
    const auto want = static_cast<DWORD>(std::min(data.size() - done, kChunk));
    DWORD written = 0;
    if (!::WriteFile(HandleOf(fd_), data.data() + done, want, &written, &where)) {
      return FromLastError();
    }
    if (written == 0) return Result::Failure("no se pudo escribir nada");
    done += written;
  }
  return Result::Success();
}

Result RawFile::Length(std::uint64_t& length) const {
  if (fd_ < 0) return NotOpen();
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(HandleOf(fd_), &size)) return FromLastError();
  length = static_cast<std::uint64_t>(size.QuadPart);
  return Result::Success();
}

Result RawFile::Close() {
  if (fd_ < 0) return Result::Success();
  // The descriptor and its handle are gone after _close() whatever it reports.
  if (::_close(std::exchange(fd_, -1)) != 0)
    return Result::Failure(LastErrorText(::GetLastError()));
  return Result::Success();
}

}  // namespace velmora::platform

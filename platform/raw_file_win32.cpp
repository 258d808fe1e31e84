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
#include "platform/owner_only_win32.h"
#include "platform/raw_file.h"
#include "platform/windows_text.h"

namespace velmora::platform {
namespace {

Result FromLastError() { return Result::Failure(LastErrorText(::GetLastError())); }
Result NotOpen() { return Result::Failure("el archivo no está abierto"); }

Result PathFailure(DWORD code, const std::wstring& path) {
  return Result::Failure(PathErrorText(code, path));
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

Result RawFile::Open(const std::string& path) {
  if (fd_ >= 0) return Result::Failure("ya hay un archivo abierto");
  // Owner-only when created: these files hold the passwords in plain form.
  OwnerOnlySecurity security;
  if (!security.ok()) return FromLastError();
  const std::wstring wide = WideFromUtf8(path);
  HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                security.attributes(), OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return PathFailure(::GetLastError(), wide);
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
    return Result::Failure(LastErrorText(ERROR_TOO_MANY_OPEN_FILES));
  }
  fd_ = fd;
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

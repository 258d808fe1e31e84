#pragma once

#include <windows.h>
// After <windows.h>, which it needs.
#include <shtypes.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/error_text.h"
#include "platform/result.h"
#include "platform/windows_text.h"

// The Windows forms' private helpers. Internal to the platform layer: nothing
// above it sees handles or GetLastError().
namespace velmora::platform {

// The reason of the last failed system call, in the words of the POSIX errors.
inline Result FromLastError() { return Result::Failure(LastErrorText(::GetLastError())); }

// Owns a file handle and closes it once.
class UniqueHandle {
 public:
  explicit UniqueHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~UniqueHandle() { Close(); }
  UniqueHandle(UniqueHandle&& other) noexcept
      : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // False when CloseHandle failed; GetLastError() tells why.
  bool Close() {
    if (!valid()) return true;
    return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
  }

 private:
  HANDLE handle_;
};

// Writes all of `bytes` to `file`, in pieces a DWORD can count.
inline Result WriteAll(HANDLE file, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, want, &written, nullptr)) return FromLastError();
    done += written;
  }
  return Result::Success();
}

// Reads `file` from where it stands to its end into `bytes`. More than
// `limit` bytes (a file may grow after its size was taken) fails with
// `tooLarge` set, before the excess is kept; `bytes` changes only on success.
inline Result ReadToEnd(HANDLE file, std::uint64_t limit, std::string& bytes, bool& tooLarge) {
  tooLarge = false;
  std::string data;
  std::string chunk(64 * 1024, '\0');
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr)) {
      return FromLastError();
    }
    if (got == 0) break;
    if (data.size() + static_cast<std::uint64_t>(got) > limit) {
      tooLarge = true;
      return Result::Failure(ErrorText(EFBIG));
    }
    data.append(chunk.data(), got);
  }
  bytes = std::move(data);
  return Result::Success();
}

// A name beside `path` that no other writer is using, created empty with
// `security` (null: what the folder passes on) and held without sharing
// until it is renamed over `path`. Invalid on failure, GetLastError() set.
UniqueHandle CreateTemporaryBeside(const std::wstring& path, std::wstring& temporary,
                                   SECURITY_ATTRIBUTES* security = nullptr);

// Removes what killed replacements left of those temporaries beside `path`
// (one of this user's, open nowhere and unchanged for a minute), and nothing
// else.
void RemoveStaleTemporaries(const std::wstring& path);

// A folder of the user's: the environment variable `variable` as the
// session sets it when it holds a full path (IsFullWidePath: a relative one
// would put the files wherever the program was started), else the known
// folder it normally names; empty when neither is there.
std::string UserFolder(const wchar_t* variable, const KNOWNFOLDERID& known);

}  // namespace velmora::platform

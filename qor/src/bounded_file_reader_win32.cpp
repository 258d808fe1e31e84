// ReadBoundedFile on Windows: the wide file calls, binary by nature.
#include <cstdint>
#include <string>

#include "bounded_file_reader.h"
#include "windows_support_win32.h"

namespace qor {
namespace {

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) {
      ::CloseHandle(handle_);
    }
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

bool ReadExactly(HANDLE file, unsigned char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    DWORD got = 0;
    const auto want = static_cast<DWORD>(size - done);  // size is bounded far below 4 GiB
    if (!::ReadFile(file, buffer + done, want, &got, nullptr) || got == 0) {
      return false;
    }
    done += got;
  }
  return true;
}

bool AtEndOfFile(HANDLE file) {
  unsigned char probe = 0;
  DWORD got = 0;
  return ::ReadFile(file, &probe, 1, &got, nullptr) && got == 0;
}

}  // namespace

bool ReadBoundedFile(const char* path, std::size_t limit, SecureBuffer& contents,
                     SourceRules rules) {
  std::wstring wide;
  if (!WideFromAnsi(path, wide)) {
    return false;
  }
  // A folder does not open without backup semantics; a device is no disk file.
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | (rules.refuseLink ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  // Every sharing mode: the caller may hold the source open for writing
  // (the store keeps its temporary file open across the call).
  const Handle file(::CreateFileW(wide.c_str(), GENERIC_READ | READ_CONTROL,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, flags, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info) ||
      (rules.refuseLink && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) ||
      (rules.refuseHardLinks && info.nNumberOfLinks > 1) ||
      (rules.refuseOthers && !OwnedByCurrentUser(file.get()))) {
    return false;
  }
  LARGE_INTEGER size{};
  if (::GetFileType(file.get()) != FILE_TYPE_DISK || !::GetFileSizeEx(file.get(), &size) ||
      size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > limit) {
    return false;
  }
  const auto length = static_cast<std::size_t>(size.QuadPart);
  SecureBuffer buffer(length);
  if (!buffer.allocated() || !ReadExactly(file.get(), buffer.data(), length) ||
      !AtEndOfFile(file.get())) {
    return false;
  }
  contents = std::move(buffer);
  return true;
}

}  // namespace qor

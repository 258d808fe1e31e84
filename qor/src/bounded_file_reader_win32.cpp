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

bool ReadBoundedFile(const char* path, std::size_t limit, SecureBuffer& contents) {
  std::wstring wide;
  if (!WideFromAnsi(path, wide)) {
    return false;
  }
  // A folder does not open without backup semantics; a device is no disk file.
  const Handle file(::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK ||
      !::GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > limit) {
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

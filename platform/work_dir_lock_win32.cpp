#include <windows.h>

#include <cwctype>
#include <string>

#include "platform/sha256.h"
#include "platform/windows_text.h"
#include "platform/work_dir_lock.h"

namespace velmora::platform {

WorkDirLock::~WorkDirLock() { Release(); }

void WorkDirLock::Release() {
  if (handle_ != nullptr) {
    ::ReleaseMutex(handle_);
    ::CloseHandle(handle_);
    handle_ = nullptr;
  }
}

Result WorkDirLock::TryLock(const std::string& directory, bool& held) {
  held = false;
  Release();
  const std::wstring wide = WideFromUtf8(directory);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return Result::Failure(LastErrorText(::GetLastError()));
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return Result::Failure("no es una carpeta");
  // One name for every spelling of the folder: its full path, without a
  // final separator, in one case.
  std::wstring full(32768, L'\0');
  const DWORD length =
      ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) {
    return Result::Failure(LastErrorText(::GetLastError()));
  }
  full.resize(length);
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  for (wchar_t& c : full) c = static_cast<wchar_t>(std::towupper(c));
  const std::string name = "Local\\velmora-qor-" + HexOf(Sha256Of(Utf8FromWide(full)));
  // Whoever holds the lock keeps the mutex in being; one that exists is
  // held, or being taken, by someone else. (Waiting on it would not do: a
  // mutex is recursive, so a second lock of this thread would pass.)
  HANDLE mutex = ::CreateMutexW(nullptr, TRUE, WideFromUtf8(name).c_str());
  if (mutex == nullptr) return Result::Failure(LastErrorText(::GetLastError()));
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    held = true;
    return Result::Failure("la usa otro proceso");
  }
  handle_ = mutex;
  return Result::Success();
}

}  // namespace velmora::platform

// The Windows form: missing folders and the file itself get the owner-only
// DACL where POSIX gives them 0700 and 0600.
#include <windows.h>

#include <string>

#include "platform/internal_win32.h"
#include "platform/owner_only_file.h"
#include "platform/owner_only_win32.h"

namespace velmora::platform {
namespace {

bool Exists(const std::wstring& path) {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Creates each missing folder of `folder` owner-only; existing ones stay.
// The error of the first failure, else 0.
DWORD MakeFolders(const std::wstring& folder) {
  OwnerOnlySecurity security(true);
  if (!security.ok()) return ::GetLastError();
  for (std::size_t separator = folder.find_first_of(L"\\/", 1);;
       separator = folder.find_first_of(L"\\/", separator + 1)) {
    const std::wstring prefix = folder.substr(0, separator);
    // "C:" and "\\server\share" are no folders to create.
    const bool root = prefix.size() == 2 && prefix[1] == L':';
    if (!prefix.empty() && !root && !Exists(prefix)) {
      if (!::CreateDirectoryW(prefix.c_str(), security.attributes()) &&
          ::GetLastError() != ERROR_ALREADY_EXISTS) {
        return ::GetLastError();
      }
    }
    if (separator == std::wstring::npos) return 0;
  }
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring(L".") : path.substr(0, separator);
}

}  // namespace

NewFileOutcome CreateOwnerOnlyFile(const std::string& path, std::string_view contents,
                                   std::string& reason) {
  const std::wstring wide = WideFromUtf8(path);
  if (Exists(wide)) return NewFileOutcome::kAlreadyThere;
  if (const DWORD error = MakeFolders(FolderOf(wide)); error != 0) {
    reason = LastErrorText(error);
    return NewFileOutcome::kFolderFailed;
  }
  OwnerOnlySecurity security;
  // CREATE_NEW: a file that appeared meanwhile is never overwritten.
  UniqueHandle file(security.ok()
                        ? ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, security.attributes(),
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)
                        : INVALID_HANDLE_VALUE);
  if (!file.valid()) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS) return NewFileOutcome::kAlreadyThere;
    reason = LastErrorText(error);
    return NewFileOutcome::kCreateFailed;
  }
  const bool written = WriteAll(file.get(), contents) && ::FlushFileBuffers(file.get());
  if (!file.Close() || !written) {
    ::DeleteFileW(wide.c_str());
    return NewFileOutcome::kWriteFailed;
  }
  return NewFileOutcome::kCreated;
}

}  // namespace velmora::platform

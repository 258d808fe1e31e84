/*
 * Converts between the program's UTF-8 and the system's UTF-16 or ANSI text, finds user folders
 * and words system error numbers. Each conversion calls the system twice, first to learn the
 * length and then to fill a string of exactly that size. Error numbers are translated to the
 * nearest errno value so that ErrorText supplies the words; PathErrorText first looks at the path
 * on disk to settle ambiguous codes, then falls back on LastErrorText.
 */
#include <windows.h>
// After <windows.h>, which the shell header needs.
#include <shlobj.h>

#include <cerrno>
#include <climits>

#include "platform/error_text.h"
#include "platform/internal_win32.h"
#include "platform/windows_text.h"

namespace velmora::platform {
namespace {

// Newer than the headers of the cross compiler.
constexpr DWORD kDirectoryNotSupported = 336;  // ERROR_DIRECTORY_NOT_SUPPORTED
constexpr DWORD kDiskQuotaExceeded = 1295;     // ERROR_DISK_QUOTA_EXCEEDED

// The system calls take an int length. An oversized text gives -1, which callers must test for
// before converting, because -1 tells those calls to read up to a terminating NUL.
int SizeAsInt(std::size_t size) { return size > INT_MAX ? -1 : static_cast<int>(size); }

}  // namespace

std::wstring EnvironmentVariable(const wchar_t* name) {
  std::wstring value(256, L'\0');
  // On success the call returns the length without the final NUL; when the buffer is too small,
  // the size needed with it. A value of 300 characters first returns 301, the buffer grows to 301,
  // and the next call returns 300. It loops because the variable can grow between two calls.
  for (;;) {
    const DWORD length =
        ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    // Zero also comes back for a variable that is set but empty, so callers see both cases alike.
    if (length == 0) return {};
    if (length < value.size()) {
      value.resize(length);
      return value;
    }
    value.resize(length);
  }
}

bool IsFullWidePath(const std::wstring& path) {
  // "C:\x" passes, but "C:x" does not: it depends on the current folder of drive C.
  const bool drive = path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
  const bool network = path.size() >= 2 && (path[0] == L'\\' || path[0] == L'/') &&
                       (path[1] == L'\\' || path[1] == L'/');
  return drive || network;
}

// The environment variable wins only when it holds a full path; a relative or unset one gives way
// to the system's known folder. The result is empty when neither source yields a path.
std::string UserFolder(const wchar_t* variable, const KNOWNFOLDERID& known) {
  if (const std::wstring value = EnvironmentVariable(variable); IsFullWidePath(value)) {
    return Utf8FromWide(value);
  }
  // The system allocates this string and the caller must free it, even after a failed call.
  // CoTaskMemFree accepts null.
  PWSTR folder = nullptr;
  std::string result;
  if (::SHGetKnownFolderPath(known, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK) {
    result = Utf8FromWide(folder);
  }
  ::CoTaskMemFree(folder);
  return result;
}

std::wstring WideFromUtf8(std::string_view utf8) {
  const int size = SizeAsInt(utf8.size());
  // The conversion call treats a zero length as an error, so empty text stops here, together with
  // text too long for an int.
  if (size <= 0) return {};
  // Without MB_ERR_INVALID_CHARS a malformed byte becomes U+FFFD.
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  const int size = SizeAsInt(wide.size());
  if (size <= 0) return {};
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

bool AnsiFromUtf8Exact(std::string_view utf8, std::string& ansi) {
  ansi.clear();
  // Empty text must succeed before the conversion, where a length of zero means failure.
  if (utf8.empty()) return true;
  // A malformed byte has no character to convert: refused, like a missing one.
  const int size = SizeAsInt(utf8.size());
  if (size < 0) return false;
  const int wideLength =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (wideLength <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), wideLength);
  BOOL lost = FALSE;
  // WC_NO_BEST_FIT_CHARS: no look-alike stands in for a missing character
  // (a best fit could turn a name into one holding a path separator).
  const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength,
                                           nullptr, 0, nullptr, &lost);
  // The sizing call already reports through lost whether a character was missing, so a refusal
  // here leaves ansi empty.
  if (length <= 0 || lost) return false;
  ansi.assign(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, ansi.data(), length,
                        nullptr, &lost);
  return !lost;
}

std::string LastErrorText(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ErrorText(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_INVALID_OWNER:
      return ErrorText(EACCES);
    case ERROR_WRITE_PROTECT:
      return ErrorText(EROFS);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ErrorText(ENOSPC);
    // Not every C library defines EDQUOT, hence the literal text as a fallback.
    case kDiskQuotaExceeded:
#ifdef EDQUOT
      return ErrorText(EDQUOT);
#else
      return "se ha superado la cuota de disco";
#endif
    case kDirectoryNotSupported:
      return ErrorText(EISDIR);
    case ERROR_DIRECTORY:
      return ErrorText(ENOTDIR);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return ErrorText(EEXIST);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
    case ERROR_USER_MAPPED_FILE:
      return ErrorText(EBUSY);
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
      return ErrorText(ENAMETOOLONG);
    case ERROR_CANT_RESOLVE_FILENAME:
      return ErrorText(ELOOP);
    case ERROR_TOO_MANY_OPEN_FILES:
      return ErrorText(EMFILE);
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
      return ErrorText(EIO);
    case ERROR_DIR_NOT_EMPTY:
      return ErrorText(ENOTEMPTY);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ErrorText(ENOMEM);
    case ERROR_FILE_TOO_LARGE:
      return ErrorText(EFBIG);
    case ERROR_INVALID_NAME:
      return "el nombre o la ruta no es válido";
    // Unlisted codes keep their number in the message, so the cause can still be looked up.
    default:
      return "error del sistema n.º " + std::to_string(code);
  }
}

std::string PathErrorText(unsigned long code, const std::wstring& path) {
  if (code == ERROR_ACCESS_DENIED) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so the folder bit alone would make a missing path
    // look like a folder.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return ErrorText(EISDIR);
    }
  }
  if (code == ERROR_PATH_NOT_FOUND || code == ERROR_DIRECTORY) {
    // The first leading part of the path that is there and is no folder.
    for (std::size_t separator = path.find_first_of(L"\\/"); separator != std::wstring::npos;
         separator = path.find_first_of(L"\\/", separator + 1)) {
      // For "C:\a.txt\b" this checks "C:" and then "C:\a.txt", which is a file, so the answer is
      // ENOTDIR. The last part is not checked, as no separator follows it.
      const DWORD attributes = ::GetFileAttributesW(path.substr(0, separator).c_str());
      // Nothing can exist below a missing part, so the original code decides the message.
      if (attributes == INVALID_FILE_ATTRIBUTES) break;
      if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ErrorText(ENOTDIR);
    }
  }
  return LastErrorText(code);
}

}  // namespace velmora::platform

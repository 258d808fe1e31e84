// File-level calls on Windows: the existence test through the 8-bit search
// call, everything else through the wide calls.
#include <windows.h>
// After <windows.h>, which it needs.
#include <aclapi.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error_text.h"
#include "platform/file_system.h"
#include "platform/internal_win32.h"
#include "platform/owner_only_win32.h"
#include "platform/windows_text.h"

namespace velmora::platform {
namespace {

bool IsMissing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

// The folder part of `path` with its separator, either "\" or "/"; empty for
// a bare name (the current folder).
std::wstring FolderPrefix(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

}  // namespace

UniqueHandle CreateTemporaryBeside(const std::wstring& path, std::wstring& temporary,
                                   SECURITY_ATTRIBUTES* security) {
  static std::atomic<unsigned> counter{0};
  const std::wstring folder = FolderPrefix(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    const auto tag = static_cast<std::uint64_t>(now.QuadPart) ^
                     (static_cast<std::uint64_t>(::GetCurrentProcessId()) << 32) ^
                     (static_cast<std::uint64_t>(++counter) << 16);
    temporary = folder + L".velmora-" + std::to_wstring(tag) + L".tmp";
    UniqueHandle file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, security, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.valid()) return file;
    if (::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  const DWORD code = ::GetLastError();
  temporary.clear();
  ::SetLastError(code);
  return UniqueHandle(INVALID_HANDLE_VALUE);
}

namespace {

constexpr std::wstring_view kTemporaryPrefix = L".velmora-";
constexpr std::wstring_view kTemporarySuffix = L".tmp";

// ".velmora-", the decimal tag of CreateTemporaryBeside, ".tmp".
bool IsTemporaryName(std::wstring_view name) {
  if (name.size() <= kTemporaryPrefix.size() + kTemporarySuffix.size() ||
      name.size() > kTemporaryPrefix.size() + 20 + kTemporarySuffix.size() ||
      !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
    return false;
  }
  const std::wstring_view tag = name.substr(
      kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
  return std::all_of(tag.begin(), tag.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

std::uint64_t Ticks(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// A replacement writes, closes and renames its temporary within moments; one
// unchanged for this long (in 100 ns ticks) belongs to no live replacement,
// even in the instant between its close and its rename.
constexpr std::uint64_t kStaleTicks = 60ULL * 10'000'000ULL;

bool OldEnough(const FILETIME& written, std::uint64_t now) {
  return now > Ticks(written) && now - Ticks(written) >= kStaleTicks;
}

// Deletes `path` when it is a killed replacement's temporary: a plain file of
// this process's user with one name, open nowhere (a live one is held without
// sharing, so this open fails on it) and unchanged for kStaleTicks.
void RemoveIfStale(const std::wstring& path, std::uint64_t now) {
  UniqueHandle file(::CreateFileW(path.c_str(), DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES, 0,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid()) return;
  BY_HANDLE_FILE_INFORMATION info{};
  bool stale = ::GetFileType(file.get()) == FILE_TYPE_DISK &&
               ::GetFileInformationByHandle(file.get(), &info) &&
               (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                         FILE_ATTRIBUTE_DEVICE)) == 0 &&
               info.nNumberOfLinks == 1 && OldEnough(info.ftLastWriteTime, now);
  if (stale) stale = OwnerRefusal(OwnerOf(file.get(), true)) == nullptr;
  if (stale) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition);
  }
}

}  // namespace

void RemoveStaleTemporaries(const std::wstring& path) {
  const std::wstring folder = FolderPrefix(path);
  const std::wstring pattern =
      folder + std::wstring(kTemporaryPrefix) + L"*" + std::wstring(kTemporarySuffix);
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  // Only one already old by the listing is opened: the open shuts out every
  // other, so it must never meet a live replacement's temporary.
  std::vector<std::wstring> names;
  do {
    if (IsTemporaryName(found.cFileName) &&
        (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
        OldEnough(found.ftLastWriteTime, Ticks(now))) {
      names.emplace_back(found.cFileName);
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  for (const std::wstring& name : names) RemoveIfStale(folder + name, Ticks(now));
}

bool FileExists(const std::string& path) {
  // Wildcards would match other entries; a path holding one names none.
  if (path.find_first_of("*?") != std::string::npos) return false;
  WIN32_FIND_DATAA found{};
  std::string ansi;
  HANDLE search = INVALID_HANDLE_VALUE;
  if (AnsiFromUtf8Exact(path, ansi)) {
    search = ::FindFirstFileA(ansi.c_str(), &found);
  } else {
    // The code page lacks a character of the path: its "?" would be a
    // wildcard, so the same search goes through the wide call.
    WIN32_FIND_DATAW foundWide{};
    search = ::FindFirstFileW(WideFromUtf8(path).c_str(), &foundWide);
  }
  if (search == INVALID_HANDLE_VALUE) return false;
  ::FindClose(search);
  return true;
}

Result RemoveFile(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path);
  if (!::DeleteFileW(wide.c_str())) return Result::Failure(PathErrorText(::GetLastError(), wide));
  return Result::Success();
}

RemovalAtExit::RemovalAtExit(const std::string& path) : path_(WideFromUtf8(path)) {}

RemovalAtExit::~RemovalAtExit() { static_cast<void>(::DeleteFileW(path_.c_str())); }

namespace {

// Opens the path for reading when it is a regular file: a folder does not
// open without backup semantics, and a device or pipe is refused at once.
Result OpenRegularForReading(const std::string& path, UniqueHandle& file, ReadFailure& failure) {
  const std::wstring wide = WideFromUtf8(path);
  UniqueHandle opened(::CreateFileW(wide.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!opened.valid()) {
    const DWORD code = ::GetLastError();
    // A file standing where a folder of the path should be is no missing
    // file, as on POSIX (ENOTDIR).
    std::string text = PathErrorText(code, wide);
    failure =
        IsMissing(code) && text == ErrorText(ENOENT) ? ReadFailure::kMissing : ReadFailure::kOther;
    return Result::Failure(std::move(text));
  }
  if (::GetFileType(opened.get()) != FILE_TYPE_DISK) {
    failure = ReadFailure::kOther;
    return Result::Failure("no es un archivo normal");
  }
  file = std::move(opened);
  failure = ReadFailure::kNone;
  return Result::Success();
}

}  // namespace

Result ReadFileContents(const std::string& path, std::string& contents, ReadFailure& failure,
                        std::size_t limit) {
  UniqueHandle file(INVALID_HANDLE_VALUE);
  if (Result opened = OpenRegularForReading(path, file, failure); !opened) return opened;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) {
    failure = ReadFailure::kOther;
    return FromLastError();
  }
  if (static_cast<unsigned long long>(size.QuadPart) > limit) {
    failure = ReadFailure::kTooLarge;
    return Result::Failure(ErrorText(EFBIG));
  }
  bool tooLarge = false;
  if (Result read = ReadToEnd(file.get(), limit, contents, tooLarge); !read) {
    failure = tooLarge ? ReadFailure::kTooLarge : ReadFailure::kOther;
    return read;
  }
  failure = ReadFailure::kNone;
  return Result::Success();
}

Result ReadFileStart(const std::string& path, std::span<char> buffer, std::size_t& got) {
  got = 0;
  ReadFailure failure = ReadFailure::kNone;
  UniqueHandle file(INVALID_HANDLE_VALUE);
  if (Result opened = OpenRegularForReading(path, file, failure); !opened) return opened;
  while (got < buffer.size()) {
    DWORD read = 0;
    const auto want = static_cast<DWORD>(std::min<std::size_t>(buffer.size() - got, 1u << 30));
    if (!::ReadFile(file.get(), buffer.data() + got, want, &read, nullptr)) return FromLastError();
    if (read == 0) break;
    got += read;
  }
  return Result::Success();
}

Result ReplaceFileContents(const std::string& path, const std::string& contents) {
  const std::wstring target = WideFromUtf8(path);
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Result::Failure(ErrorText(EISDIR));
  }
  if (!exists && !IsMissing(::GetLastError())) return FromLastError();

  RemoveStaleTemporaries(target);
  std::wstring temporary;
  UniqueHandle file = CreateTemporaryBeside(target, temporary);
  if (!file.valid()) return FromLastError();
  Result result = WriteAll(file.get(), contents);
  if (result && !::FlushFileBuffers(file.get())) result = FromLastError();
  if (!file.Close() && result) result = FromLastError();
  if (result) {
    // ReplaceFileW keeps the old file's security and attributes; a new file
    // takes its folder's, as a plain creation would.
    const bool moved = exists
                           ? ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                           : ::MoveFileExW(temporary.c_str(), target.c_str(),
                                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!moved) result = FromLastError();
  }
  if (!result) ::DeleteFileW(temporary.c_str());
  return result;
}

Result FlushFile(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path);
  // Flushing needs a handle that may write; nothing is written through it.
  // A reparse point is opened as itself, never followed.
  UniqueHandle file(::CreateFileW(wide.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid()) return Result::Failure(PathErrorText(::GetLastError(), wide));
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(file.get(), &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return Result::Failure("no es un archivo normal");
  }
  if (!::FlushFileBuffers(file.get())) return FromLastError();
  return Result::Success();
}

// A folder cannot be flushed on Windows: the replacements that must survive a
// power cut are written through (MOVEFILE_WRITE_THROUGH) or flushed file by file.
void FlushFolder(const std::string&) {}

}  // namespace velmora::platform

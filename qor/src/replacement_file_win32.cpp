// ReplacementFile on Windows. The new content goes to a temporary file beside
// the destination, owner-only, then ReplaceFileW puts it in place of an
// existing destination (which keeps its security and attributes) or
// MoveFileExW with write-through moves it to a new one. The temporary's handle
// lives in the C runtime descriptor the class holds (_open_osfhandle).
// What a killed process left of its temporaries goes at the next replacement
// in the folder once it is old enough that no live replacement can own it.
#include <fcntl.h>
#include <io.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "replacement_file.h"
#include "windows_support_win32.h"

namespace qor {
namespace {

// The folder part of `path` with its separator, "\" or "/" alike; empty for
// a bare name.
std::string FolderPrefix(const std::string& path) {
  const auto separator = path.find_last_of("\\/");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string RandomTag() {
  std::array<unsigned char, 8> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  std::string tag;
  for (const unsigned char byte : bytes) {
    tag.push_back("0123456789abcdef"[byte >> 4]);
    tag.push_back("0123456789abcdef"[byte & 0x0F]);
  }
  return tag;
}

HANDLE HandleOf(const FileDescriptor& file) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(file.get()));
}

// Whether the destination may be replaced by a file, and whether it exists.
bool Replaceable(const std::wstring& destination, bool& exists) {
  const DWORD attributes = ::GetFileAttributesW(destination.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    exists = false;
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND;
  }
  exists = true;
  return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

constexpr std::wstring_view kTemporaryPrefix = L".qor-";
constexpr std::wstring_view kTemporarySuffix = L".tmp";
constexpr std::size_t kTagLength = 16;

// ".qor-", the sixteen lowercase hex digits of RandomTag, ".tmp".
bool IsTemporaryName(std::wstring_view name) {
  if (name.size() != kTemporaryPrefix.size() + kTagLength + kTemporarySuffix.size() ||
      !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
    return false;
  }
  const std::wstring_view tag = name.substr(kTemporaryPrefix.size(), kTagLength);
  return std::all_of(tag.begin(), tag.end(), [](wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f');
  });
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
// the caller's own with one name, open nowhere (a live one is held without
// sharing, so this open fails on it) and unchanged for kStaleTicks.
void RemoveIfStale(const std::wstring& path, std::uint64_t now) {
  HANDLE file = ::CreateFileW(path.c_str(), DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES, 0,
                              nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool stale =
      ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
      (info.dwFileAttributes &
       (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0 &&
      info.nNumberOfLinks == 1 && OldEnough(info.ftLastWriteTime, now) && OwnedByCurrentUser(file);
  if (stale) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
  }
  ::CloseHandle(file);
}

// Removes what earlier kills left of this library's temporaries beside
// `destination`, and nothing else.
void RemoveStaleTemporaries(const std::string& destination) {
  std::wstring folder;
  if (!WideFromAnsi(FolderPrefix(destination).c_str(), folder)) {
    return;
  }
  const std::wstring pattern =
      folder + std::wstring(kTemporaryPrefix) + L"*" + std::wstring(kTemporarySuffix);
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    return;
  }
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
  for (const std::wstring& name : names) {
    RemoveIfStale(folder + name, Ticks(now));
  }
}

void DeleteNamed(const std::string& ansiPath) {
  std::wstring wide;
  if (WideFromAnsi(ansiPath.c_str(), wide)) {
    ::DeleteFileW(wide.c_str());
  }
}

}  // namespace

ReplacementFile::~ReplacementFile() { Discard(); }

bool ReplacementFile::Open(const std::string& destination, KeptBits /*kept*/) {
  Discard();
  std::wstring wideDestination;
  bool exists = false;
  if (destination.empty() || !WideFromAnsi(destination.c_str(), wideDestination) ||
      !Replaceable(wideDestination, exists)) {
    return false;
  }
  RemoveStaleTemporaries(destination);
  // The temporary holds plaintext when deciphering: owner-only from the start.
  OwnerOnlySecurity security;
  if (!security.ok()) {
    return false;
  }
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string name = FolderPrefix(destination) + ".qor-" + RandomTag() + ".tmp";
    std::wstring wide;
    if (!WideFromAnsi(name.c_str(), wide)) {
      return false;
    }
    HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, security.attributes(), CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_FILE_EXISTS) {
        continue;
      }
      return false;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (fd < 0) {
      ::CloseHandle(handle);
      ::DeleteFileW(wide.c_str());
      return false;
    }
    destination_ = destination;
    temporaryPath_ = name;
    file_ = FileDescriptor(fd);
    return true;
  }
  return false;
}

bool ReplacementFile::Write(const unsigned char* data, std::size_t size) {
  if (!file_.valid()) {
    return false;
  }
  std::size_t done = 0;
  while (done < size) {
    DWORD written = 0;
    const auto want = static_cast<DWORD>(size - done);  // sizes are bounded far below 4 GiB
    if (!::WriteFile(HandleOf(file_), data + done, want, &written, nullptr) || written == 0) {
      Discard();
      return false;
    }
    done += written;
  }
  return true;
}

bool ReplacementFile::Commit(Survival survival) {
  const bool flush = survival == Survival::kOldOrNew;
  std::wstring destination;
  std::wstring temporary;
  if (!file_.valid() || (flush && !::FlushFileBuffers(HandleOf(file_))) || !file_.Close() ||
      !WideFromAnsi(destination_.c_str(), destination) ||
      !WideFromAnsi(temporaryPath_.c_str(), temporary)) {
    Discard();
    return false;
  }
  bool exists = false;
  bool replaced = false;
  if (Replaceable(destination, exists)) {
    // ReplaceFileW keeps the destination's security on Windows; the copy
    // makes sure of it where the call does not (Wine). Best effort: without
    // it the new file stays owner-only, never more open.
    if (exists) {
      CopyDacl(destination, temporary);
    }
    replaced = exists ? ::ReplaceFileW(destination.c_str(), temporary.c_str(), nullptr,
                                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                      : ::MoveFileExW(
                            temporary.c_str(), destination.c_str(),
                            MOVEFILE_REPLACE_EXISTING | (flush ? MOVEFILE_WRITE_THROUGH : 0)) != 0;
  }
  if (!replaced) {
    Discard();
    return false;
  }
  temporaryPath_.clear();
  return true;
}

void ReplacementFile::Discard() {
  file_.Close();
  if (!temporaryPath_.empty()) {
    DeleteNamed(temporaryPath_);
    temporaryPath_.clear();
  }
}

}  // namespace qor

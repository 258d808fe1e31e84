// ReplacementFile on Windows. The new content goes to a temporary file beside
// the destination, owner-only, then ReplaceFileW puts it in place of an
// existing destination (which keeps its security and attributes) or
// MoveFileExW with write-through moves it to a new one. The temporary's handle
// lives in the C runtime descriptor the class holds (_open_osfhandle).
#include <fcntl.h>
#include <io.h>
#include <sodium.h>

#include <array>
#include <cstdint>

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

bool ReplacementFile::Commit() {
  std::wstring destination;
  std::wstring temporary;
  if (!file_.valid() || !::FlushFileBuffers(HandleOf(file_)) || !file_.Close() ||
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
                      : ::MoveFileExW(temporary.c_str(), destination.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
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

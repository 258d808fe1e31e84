// Profile files on Windows: the system's own 8-bit profile calls.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/profile.h"
#include "platform/secret_text.h"
#include "platform/windows_text.h"

namespace velmora::platform {
namespace {

// A break would end the entry early and let the rest stand as lines of its
// own (new keys, or sections, of the owner's file); a NUL would cut the text
// the call sees short of the one we were given.
bool WritesLinesOfItsOwn(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// What the system's calls may be given: a missing file, or a regular file
// no larger than kProfileSizeLimit. A folder, a device or a huge file is
// neither read nor written, as on Linux.
// `size`: the file's size, 0 when it is missing.
bool Usable(const std::string& ansiPath, unsigned long long& size) {
  size = 0;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExA(ansiPath.c_str(), GetFileExInfoStandard, &data)) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND;
  }
  size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0 &&
         size <= kProfileSizeLimit;
}

// How much the write can grow the file at most: the new value in place of
// the old one, or a whole new entry (and section) with their line ends.
unsigned long long GrowthAtMost(const std::string& section, const std::string& key,
                                const std::string& value, const std::string& ansiPath) {
  const std::size_t size = kProfileSizeLimit + 1;
  std::vector<char> old(size, '\0');
  const DWORD found = ::GetPrivateProfileStringA(section.c_str(), key.c_str(), "\x01", old.data(),
                                                 static_cast<DWORD>(size), ansiPath.c_str());
  if (!(found == 1 && old[0] == '\x01')) {
    return value.size() > found ? value.size() - found : 0;
  }
  return section.size() + 4 + key.size() + 1 + value.size() + 2;
}

// What the system's write would go through to some other file: a reparse
// point at the path (a symbolic link or a junction, which the call follows)
// or a file with a second name. The call edits the file in place, so no
// content of another file ever reaches a new file here; still, the operator's
// other file is not ours to write. Refused with `why` set, as on Linux.
bool LeadsElsewhere(const std::string& ansiPath, std::string* why) {
  const HANDLE file =
      ::CreateFileA(ansiPath.c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;  // missing: the call creates it
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = ::GetFileInformationByHandle(file, &info) != 0;
  ::CloseHandle(file);
  const char* reason = nullptr;
  if (!known) {
    reason = "no se pudo examinar";
  } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    reason = "es un enlace simbólico, y por seguridad no se sigue";
  } else if (info.nNumberOfLinks > 1) {
    reason = "tiene más de un nombre (es un enlace duro), y por seguridad no se escribe";
  }
  if (reason == nullptr) return false;
  if (why != nullptr) *why = reason;
  return true;
}

std::string Cut(std::string_view value, std::size_t size) {
  return size == 0 ? std::string() : std::string(value.substr(0, size - 1));
}

}  // namespace

std::string ProfileRead(std::string_view section, std::string_view key,
                        std::string_view defaultValue, std::size_t size, const std::string& path) {
  std::string ansiPath;
  // A path the code page cannot hold is no file the 8-bit call can name.
  unsigned long long fileSize = 0;
  if (size == 0 || size > 0x7FFFFFFF || !AnsiFromUtf8Exact(path, ansiPath) ||
      !Usable(ansiPath, fileSize)) {
    return Cut(defaultValue, size);
  }
  const std::string sectionText(section);
  const std::string keyText(key);
  const std::string defaultText(defaultValue);
  std::vector<char> buffer(size, '\0');
  const DWORD copied =
      ::GetPrivateProfileStringA(sectionText.c_str(), keyText.c_str(), defaultText.c_str(),
                                 buffer.data(), static_cast<DWORD>(size), ansiPath.c_str());
  // The value may be the cipher key: the buffer is wiped before it is freed,
  // the copy returned is the caller's to keep or wipe.
  struct Wiped {
    std::vector<char>& bytes;
    ~Wiped() { WipeMemory(bytes.data(), bytes.size()); }
  } wiped{buffer};
  return std::string(buffer.data(), std::min<std::size_t>(copied, size - 1));
}

bool ProfileWrite(std::string_view section, std::string_view key, std::string_view value,
                  const std::string& path, std::string* why) {
  if (why != nullptr) why->clear();
  if (WritesLinesOfItsOwn(section) || WritesLinesOfItsOwn(key) || WritesLinesOfItsOwn(value)) {
    return false;
  }
  std::string ansiPath;
  unsigned long long fileSize = 0;
  if (!AnsiFromUtf8Exact(path, ansiPath) || !Usable(ansiPath, fileSize)) return false;
  if (LeadsElsewhere(ansiPath, why)) return false;
  const std::string sectionText(section);
  const std::string keyText(key);
  const std::string valueText(value);
  // Nothing the write would take above the limit that reads refuse.
  if (fileSize + GrowthAtMost(sectionText, keyText, valueText, ansiPath) > kProfileSizeLimit) {
    return false;
  }
  // The system call writes the file in place and flushes nothing.
  return ::WritePrivateProfileStringA(sectionText.c_str(), keyText.c_str(), valueText.c_str(),
                                      ansiPath.c_str()) != 0 &&
         FlushFile(path).ok();
}

}  // namespace velmora::platform

// Profile files on Windows: the system's own 8-bit profile calls.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/profile.h"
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

std::string Cut(std::string_view value, std::size_t size) {
  return size == 0 ? std::string() : std::string(value.substr(0, size - 1));
}

}  // namespace

std::string ProfileRead(std::string_view section, std::string_view key,
                        std::string_view defaultValue, std::size_t size, const std::string& path) {
  std::string ansiPath;
  // A path the code page cannot hold is no file the 8-bit call can name.
  unsigned long long fileSize = 0;
  if (size == 0 || size > 0x7FFFFFFF || !AnsiFromUtf8(path, ansiPath) ||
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
  return std::string(buffer.data(), std::min<std::size_t>(copied, size - 1));
}

bool ProfileWrite(std::string_view section, std::string_view key, std::string_view value,
                  const std::string& path) {
  if (WritesLinesOfItsOwn(section) || WritesLinesOfItsOwn(key) || WritesLinesOfItsOwn(value)) {
    return false;
  }
  std::string ansiPath;
  unsigned long long fileSize = 0;
  if (!AnsiFromUtf8(path, ansiPath) || !Usable(ansiPath, fileSize)) return false;
  const std::string sectionText(section);
  const std::string keyText(key);
  const std::string valueText(value);
  // Nothing the write would take above the limit that reads refuse.
  if (fileSize + GrowthAtMost(sectionText, keyText, valueText, ansiPath) > kProfileSizeLimit) {
    return false;
  }
  return ::WritePrivateProfileStringA(sectionText.c_str(), keyText.c_str(), valueText.c_str(),
                                      ansiPath.c_str()) != 0;
}

}  // namespace velmora::platform

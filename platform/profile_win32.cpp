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

std::string Cut(std::string_view value, std::size_t size) {
  return size == 0 ? std::string() : std::string(value.substr(0, size - 1));
}

}  // namespace

std::string ProfileRead(std::string_view section, std::string_view key,
                        std::string_view defaultValue, std::size_t size, const std::string& path) {
  std::string ansiPath;
  // A path the code page cannot hold is no file the 8-bit call can name.
  if (size == 0 || size > 0x7FFFFFFF || !AnsiFromUtf8(path, ansiPath)) {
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
  if (!AnsiFromUtf8(path, ansiPath)) return false;
  const std::string sectionText(section);
  const std::string keyText(key);
  const std::string valueText(value);
  return ::WritePrivateProfileStringA(sectionText.c_str(), keyText.c_str(), valueText.c_str(),
                                      ansiPath.c_str()) != 0;
}

}  // namespace velmora::platform

// The 8-bit texts on Windows: the machine's ANSI code page, converted by the
// system (Windows-1252 on Western European machines).
#include <windows.h>

#include <climits>

#include "platform/utf8.h"
#include "platform/windows1252.h"
#include "platform/windows_text.h"

namespace velmora::platform {

std::string AnsiCodePageToUtf8(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > INT_MAX) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
  return Utf8FromWide(wide);
}

std::string Utf8ToAnsiCodePage(std::string_view utf8) {
  // Character by character, so that each malformed byte and each character
  // the code page lacks becomes one "?".
  std::string out;
  out.reserve(utf8.size());
  std::size_t position = 0;
  while (position < utf8.size()) {
    const std::size_t start = position;
    const char32_t codePoint = DecodeUtf8(utf8, position);
    std::string ansi;
    if (codePoint == kInvalidCodePoint ||
        !AnsiFromUtf8Exact(utf8.substr(start, position - start), ansi)) {
      out.push_back('?');
    } else {
      out.append(ansi);
    }
  }
  return out;
}

}  // namespace velmora::platform

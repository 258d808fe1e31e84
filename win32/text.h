#pragma once

#include <string>
#include <string_view>

// Text at the edge of the Win32 calls. The program's text is UTF-8; the
// controls take UTF-16, and the folder browser's 8-bit form takes the
// system's ANSI code page.
namespace velmora::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// The ANSI code page (CP_ACP) and back. A character the code page lacks
// becomes the code page's default character.
std::string AnsiFromUtf8Substituting(std::string_view utf8);
std::string Utf8FromAnsi(std::string_view ansi);

// The UTF-16 offset of the code point at `codePoints` in `wide` (clamped to
// its end); selections are counted in code points, edit controls in UTF-16.
int Utf16Offset(std::wstring_view wide, int codePoints);

// A caption without its access mark: "&Grabar" -> "Grabar", "&&" -> "&".
std::wstring WithoutAccessMark(std::wstring_view caption);
// The access letter of a caption, lower-cased (ASCII), or 0 when it has none.
wchar_t AccessLetter(std::wstring_view caption);

}  // namespace velmora::win32

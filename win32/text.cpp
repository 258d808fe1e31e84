#include "win32/text.h"

#include <windows.h>

namespace velmora::win32 {
namespace {

std::wstring ToWide(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, out.data(), length);
  return out;
}

std::string FromWide(UINT codePage, std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), size, out.data(), length, nullptr, nullptr);
  return out;
}

bool IsLeadSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsTrailSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::wstring Wide(std::string_view utf8) { return ToWide(CP_UTF8, utf8); }
std::string Utf8(std::wstring_view wide) { return FromWide(CP_UTF8, wide); }
std::string AnsiFromUtf8Substituting(std::string_view utf8) { return FromWide(CP_ACP, Wide(utf8)); }
std::string Utf8FromAnsi(std::string_view ansi) { return Utf8(ToWide(CP_ACP, ansi)); }

int Utf16Offset(std::wstring_view wide, int codePoints) {
  std::size_t offset = 0;
  for (int counted = 0; counted < codePoints && offset < wide.size(); ++counted) {
    const bool pair = IsLeadSurrogate(wide[offset]) && offset + 1 < wide.size() &&
                      IsTrailSurrogate(wide[offset + 1]);
    offset += pair ? 2 : 1;
  }
  return static_cast<int>(offset);
}

std::wstring WithoutAccessMark(std::wstring_view caption) {
  std::wstring out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size())
      ++i;
    else if (caption[i] == L'&')
      continue;
    out.push_back(caption[i]);
  }
  return out;
}

wchar_t AccessLetter(std::wstring_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    const wchar_t next = caption[i + 1];
    if (next == L'&') {
      ++i;
      continue;
    }
    return next >= L'A' && next <= L'Z' ? static_cast<wchar_t>(next - L'A' + L'a') : next;
  }
  return 0;
}

}  // namespace velmora::win32

#pragma once

#include <string>
#include <string_view>

// Windows only: how the program's UTF-8 texts meet the system, and the
// system's error numbers in the program's words. Internal to the platform
// layer.
namespace velmora::platform {

// UTF-16 for the wide calls. A malformed byte becomes U+FFFD, so a damaged
// path names no other file than a path the program could have built.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The environment variable's value; empty when it is not set.
std::wstring EnvironmentVariable(const wchar_t* name);

// "C:\..." or "\\server\...": a path that depends on no current folder
// or drive.
bool IsFullWidePath(const std::wstring& path);

// The text in the machine's ANSI code page. False when a character has no
// form there: the caller refuses such a text instead of passing it mangled.
bool AnsiFromUtf8Exact(std::string_view utf8, std::string& ansi);

// The short Spanish text for a GetLastError() number, in the words ErrorText
// uses for the matching POSIX error.
std::string LastErrorText(unsigned long code);

// LastErrorText for a call on `path`, told apart the way POSIX tells it: a
// folder where a file was wanted ("es una carpeta") and a file where a
// folder of the path was wanted ("una parte de la ruta no es una carpeta"),
// which Windows reports as a denied access and a missing path.
std::string PathErrorText(unsigned long code, const std::wstring& path);

}  // namespace velmora::platform

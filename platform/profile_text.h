#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Inside platform/: the bytes of a profile file as text. A file that starts
// with a UTF-8 or a UTF-16LE byte-order mark is text in that form; any other
// is 8-bit ANSI (Windows-1252) bytes, one character each. The profile calls
// speak ANSI whatever the file holds, so what the caller gives and gets is
// converted here; the INI syntax is read on the characters.
namespace velmora::platform {

enum class ProfileEncoding { kAnsi, kUtf8, kUtf16Le };

// The file as characters, each with the byte offset where it starts; the
// offsets end with where the text ends, so that any run of characters maps
// back to its bytes. A character that is no text in the file's form (bad
// UTF-8, a lone UTF-16 surrogate) reads as U+FFFD; an odd last byte of a
// UTF-16LE file stays after the characters, so that what a write adds at the
// end goes before it and keeps the code units aligned.
//
// The settings file that holds the key is read through here, so no copy of
// the text outlives the call: the characters are reserved at once (no smaller
// buffer is left behind as they grow) and both forms are wiped at the end.
struct ProfileText {
  ProfileText() = default;
  ProfileText(const ProfileText&) = delete;
  ProfileText& operator=(const ProfileText&) = delete;
  ProfileText(ProfileText&&) = default;
  ProfileText& operator=(ProfileText&&) = default;
  ~ProfileText();

  std::string bytes;
  ProfileEncoding encoding = ProfileEncoding::kAnsi;
  std::u32string chars;
  std::vector<std::size_t> offsets;
};

// Takes the file's bytes and reads them as characters; the mark, if any, is
// kept in `bytes` before the first offset.
ProfileText DecodeProfileText(std::string bytes);

// The caller's 8-bit ANSI text as characters of a file in `encoding`.
std::u32string ProfileCharsOf(std::string_view ansi, ProfileEncoding encoding);

// Characters of a file in `encoding` as the caller's 8-bit ANSI text.
std::string ProfileAnsiOf(std::u32string_view chars, ProfileEncoding encoding);

// Characters as the bytes of a file in `encoding`, without a mark.
std::string ProfileBytesOf(std::u32string_view chars, ProfileEncoding encoding);

}  // namespace velmora::platform

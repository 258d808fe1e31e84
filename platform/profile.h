#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// INI ("profile") files, read and written the way the Windows profile calls
// do, so that the QOR system, which uses those calls, sees what we show.
//
// The calls speak 8-bit ANSI (Windows-1252) whatever the file holds: a file
// that starts with a UTF-8 or a UTF-16LE byte-order mark is text in that
// form, its values converted on the way in and out and its mark kept; any
// other file is Windows-1252 bytes. Converting to the program's UTF-8 is the
// caller's business. Section, key and default are NUL-terminated texts in
// effect: a NUL ends them, as it ends a value in the file.
//
// Lines end in LF, CR LF or a lone CR. Section and key names, asked and in
// the file, match after their blanks (space, tab, VT, FF, 0x1A) are trimmed,
// with ASCII letters in either case. A line of the section that holds the key
// without "=" counts as the key, with no value.
namespace velmora::platform {

// A profile file above this size is not read: it reads as unreadable.
inline constexpr std::size_t kProfileSizeLimit = 1024 * 1024;

// The value of `key` in `section` of the file at `path`, or `defaultValue`
// when the file, the section or the key is missing, when the key stands
// without "=", and when the file cannot be read (missing, not a regular file,
// above kProfileSizeLimit). The first matching section and key win; the value
// ends at a NUL, then the blanks around it and one pair of surrounding quotes
// are dropped; the result is cut to `size` - 1 bytes.
std::string ProfileRead(std::string_view section, std::string_view key,
                        std::string_view defaultValue, std::size_t size, const std::string& path);

// Sets `key` in `section` to `value`, adding the section or key when missing
// and creating the file when missing; every other byte of the file stays as it
// was, and added lines end as the file's first line does. True on success.
// A section, key or value holding a line break is refused (false, nothing
// written): it would write lines of its own. A file that cannot be read is
// left alone (false), and so is one the write would take above
// kProfileSizeLimit.
//
// The write never reads through a link to build the new file: a symbolic
// link at the path (on Windows any reparse point), or a file that has a
// second name, is refused and left as it is, and `why`, when given, says so
// in a short Spanish text (it stays empty for other failures). The new file
// gets the old one's permission bits when the old one was the user's own
// file, else those of any new file (0666 less the umask); never set-uid,
// set-gid or sticky. Reads, unlike the write, follow a link: they only show
// a value to the user, and the settings file may well be a link of theirs.
//
// The file is on disk when the write returns true; its folder is not flushed
// (FlushFolder), so that a caller writing several files there flushes it
// once. On POSIX the new file is flushed before it replaces the old one, so
// a power cut leaves one or the other; the Windows call writes in place.
bool ProfileWrite(std::string_view section, std::string_view key, std::string_view value,
                  const std::string& path, std::string* why = nullptr);

}  // namespace velmora::platform

#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_system.h"
#include "platform/internal_posix.h"
#include "platform/profile_text.h"
#include "platform/result.h"
#include "platform/secret_text.h"

namespace velmora::platform {
namespace {

constexpr std::u32string_view kNewFileLineEnd = U"\n";

// The blanks that the profile calls strip around names and values.
bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == 0x1A; }

std::u32string_view TrimBlanks(std::u32string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char32_t LowerAscii(char32_t c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

bool SameName(std::u32string_view a, std::u32string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char32_t x, char32_t y) { return LowerAscii(x) == LowerAscii(y); });
}

// The texts reach the calls as NUL-terminated strings: a NUL ends them.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// kKeyOnly: a line that is neither blank, comment nor section and holds no
// "=": the profile calls take the whole line as a key without a value.
enum class LineKind { kBlank, kComment, kSection, kEntry, kKeyOnly };

// One line of the file, as character positions. `end` includes the line
// break; `contentEnd` stops before it.
struct Line {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;
  std::size_t end = 0;
  LineKind kind = LineKind::kBlank;
  std::u32string_view name;    // section name or key, trimmed
  std::size_t nameEnd = 0;     // where the key's last character ends
  std::u32string_view value;   // entry value, untrimmed
  std::size_t valueBegin = 0;  // where the value starts, past its leading blanks
};

void Classify(std::u32string_view chars, Line& line) {
  const std::u32string_view content = chars.substr(line.begin, line.contentEnd - line.begin);
  const std::u32string_view trimmed = TrimBlanks(content);
  if (trimmed.empty()) {
    line.kind = LineKind::kBlank;
  } else if (trimmed.front() == ';') {
    line.kind = LineKind::kComment;
  } else if (trimmed.front() == '[' && trimmed.find(']') != std::u32string_view::npos) {
    line.kind = LineKind::kSection;
    line.name = TrimBlanks(trimmed.substr(1, trimmed.find(']') - 1));
  } else if (const std::size_t equals = content.find('='); equals != std::u32string_view::npos) {
    line.kind = LineKind::kEntry;
    line.name = TrimBlanks(content.substr(0, equals));
    line.value = content.substr(equals + 1);
    // A write replaces the value only, keeping the blanks that lead into it.
    std::size_t blanks = 0;
    while (blanks < line.value.size() && IsBlank(line.value[blanks])) ++blanks;
    line.valueBegin = line.begin + equals + 1 + blanks;
  } else {
    line.kind = LineKind::kKeyOnly;
    line.name = trimmed;
    line.nameEnd =
        line.begin + static_cast<std::size_t>(trimmed.data() - content.data()) + trimmed.size();
  }
}

// The line that starts at `position`. LF, CR LF and a lone CR all end a line.
Line LineAt(std::u32string_view chars, std::size_t position) {
  Line line;
  line.begin = position;
  const std::size_t lineBreak = chars.find_first_of(U"\r\n", position);
  if (lineBreak == std::u32string_view::npos) {
    line.contentEnd = line.end = chars.size();
  } else {
    line.contentEnd = lineBreak;
    const bool crLf =
        chars[lineBreak] == '\r' && lineBreak + 1 < chars.size() && chars[lineBreak + 1] == '\n';
    line.end = lineBreak + (crLf ? 2 : 1);
  }
  Classify(chars, line);
  return line;
}

// The line break of the file's first line, for lines that a write adds.
std::u32string_view LineEndOf(std::u32string_view chars) {
  const std::size_t lineBreak = chars.find_first_of(U"\r\n");
  if (lineBreak == std::u32string_view::npos) return kNewFileLineEnd;
  if (chars[lineBreak] == '\n') return U"\n";
  return chars.substr(lineBreak).starts_with(U"\r\n") ? U"\r\n" : U"\r";
}

// What one pass over the file finds for a section and a key. Only the first
// section of the name counts, and in it the first line that names the key,
// with or without "=".
struct Found {
  bool section = false;
  std::optional<Line> entry;
  std::optional<Line> lastUsed;  // of the section without the key: its last line not blank
  std::optional<Line> lastLine;  // of the file, when there is no such section
};

Found Find(std::u32string_view chars, std::u32string_view section, std::u32string_view key) {
  Found found;
  bool inSection = false;
  for (std::size_t position = 0; position < chars.size();) {
    Line line = LineAt(chars, position);
    position = line.end;
    if (line.kind == LineKind::kSection) {
      if (inSection) return found;
      if (!found.section && SameName(line.name, section)) {
        found.section = inSection = true;
        found.lastUsed = line;
      }
    } else if (inSection) {
      if ((line.kind == LineKind::kEntry || line.kind == LineKind::kKeyOnly) &&
          SameName(line.name, key)) {
        found.entry = line;
        return found;
      }
      if (line.kind != LineKind::kBlank) found.lastUsed = line;
    }
    found.lastLine = line;
  }
  return found;
}

// A NUL ends the value; then the blanks around it and one pair of
// surrounding quotes go.
std::u32string_view ValueOf(std::u32string_view value) {
  value = TrimBlanks(value.substr(0, value.find(U'\0')));
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == '"' || value.front() == '\'')) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

std::string CutToSize(std::string_view value, std::size_t size) {
  if (size == 0) return {};
  return std::string(value.substr(0, size - 1));
}

// The change a write makes: characters [from, to) become `replacement`.
struct Edit {
  std::size_t from;
  std::size_t to;
  std::u32string replacement;
};

std::u32string EntryText(std::u32string_view key, std::u32string_view value,
                         std::u32string_view lineEnd) {
  std::u32string entry;
  entry.append(key).append(U"=").append(value).append(lineEnd);
  return entry;
}

// Adds the key after the last line of the section that is not blank, so that
// the blank lines which part it from the next section stay where they are.
Edit AddEntry(const Line& after, std::u32string_view key, std::u32string_view value,
              std::u32string_view lineEnd) {
  std::u32string insertion;
  if (after.end == after.contentEnd) insertion.append(lineEnd);  // last line had no break
  insertion.append(EntryText(key, value, lineEnd));
  return Edit{after.end, after.end, std::move(insertion)};
}

Edit AddSection(std::size_t size, const std::optional<Line>& last, std::u32string_view section,
                std::u32string_view key, std::u32string_view value, std::u32string_view lineEnd) {
  std::u32string insertion;
  if (last) {
    if (last->end == last->contentEnd) insertion.append(lineEnd);
    if (last->kind != LineKind::kBlank) insertion.append(lineEnd);
  }
  insertion.append(U"[").append(section).append(U"]").append(lineEnd);
  insertion.append(EntryText(key, value, lineEnd));
  return Edit{size, size, std::move(insertion)};
}

Edit EditFor(const ProfileText& text, std::string_view section, std::string_view key,
             std::string_view value) {
  const std::u32string sectionChars = ProfileCharsOf(section, text.encoding);
  const std::u32string keyChars = ProfileCharsOf(key, text.encoding);
  const std::u32string valueChars = ProfileCharsOf(value, text.encoding);
  const std::u32string_view sectionName = TrimBlanks(sectionChars);
  const std::u32string_view keyName = TrimBlanks(keyChars);

  const std::u32string_view lineEnd = LineEndOf(text.chars);
  const Found found = Find(text.chars, sectionName, keyName);
  if (!found.section) {
    return AddSection(text.chars.size(), found.lastLine, sectionName, keyName, valueChars, lineEnd);
  }
  if (!found.entry) return AddEntry(*found.lastUsed, keyName, valueChars, lineEnd);
  const Line& line = *found.entry;
  if (line.kind == LineKind::kKeyOnly) {
    return Edit{line.nameEnd, line.contentEnd, U"=" + valueChars};
  }
  return Edit{line.valueBegin, line.contentEnd, valueChars};
}

std::string Apply(const ProfileText& text, const Edit& edit) {
  const std::size_t from = text.offsets[edit.from];
  const std::size_t to = text.offsets[edit.to];
  const std::string replacement = ProfileBytesOf(edit.replacement, text.encoding);
  std::string result;
  result.reserve(text.bytes.size() - (to - from) + replacement.size());
  result.append(text.bytes, 0, from).append(replacement).append(text.bytes, to);
  return result;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// Reads the file whole, refusing what is not a regular file of a sane size
// before the read is even tried.
Result ReadProfile(const std::string& path, std::string& contents, bool& missing) {
  missing = false;
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 &&
      (!S_ISREG(status.st_mode) ||
       static_cast<std::uintmax_t>(status.st_size) > kProfileSizeLimit)) {
    return Result::Failure("no es un archivo de configuración legible");
  }
  std::string read;
  if (Result done = ReadFileContents(path, read, missing); !done) return done;
  if (read.size() > kProfileSizeLimit) {
    return Result::Failure("no es un archivo de configuración legible");
  }
  contents = std::move(read);
  return Result::Success();
}

Result Refused(const char* reason, std::string* why) {
  if (why != nullptr) *why = reason;
  return Result::Failure(reason);
}

// The file a write builds on, with the permission bits its replacement is to
// get. The write reads the old content to keep it, so it must be sure whose
// content that is: a link at the path, or a second name of some other file,
// could be a neighbour's way to have a private file of the user's copied into
// a new file of the folder. So the path is opened without following a link,
// and only a regular file with this one name is read, from that same
// descriptor. Its bits carry over when it is the user's own; a file someone
// else put there lends none, and a new file gets what any new file gets (0666
// less the umask). Never set-uid, set-gid or sticky.
Result ReadProfileForWrite(const std::string& path, std::string& contents, mode_t& mode,
                           std::string* why) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  mode = 0666 & ~mask;
  const UniqueFd fd(
      ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    const int error = errno;
    if (error == ENOENT) return Result::Success();
    struct stat status {};
    if (error == ELOOP && ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
      return Refused("es un enlace simbólico, y por seguridad no se sigue", why);
    }
    return FromErrno(error);
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return FromErrno(errno);
  if (!S_ISREG(status.st_mode) || static_cast<std::uintmax_t>(status.st_size) > kProfileSizeLimit) {
    return Result::Failure("no es un archivo de configuración legible");
  }
  if (status.st_nlink != 1) {
    return Refused("tiene más de un nombre (es un enlace duro), y por seguridad no se escribe",
                   why);
  }
  if (status.st_uid == ::geteuid()) mode = status.st_mode & 0777;

  std::string read;
  read.reserve(static_cast<std::size_t>(status.st_size));
  char chunk[16 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      WipeMemory(read.data(), read.size());
      return FromErrno(error);
    }
    if (got == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (read.size() + static_cast<std::size_t>(got) > kProfileSizeLimit) {
      WipeMemory(read.data(), read.size());
      WipeMemory(chunk, sizeof chunk);
      return Result::Failure("no es un archivo de configuración legible");
    }
    read.append(chunk, static_cast<std::size_t>(got));
  }
  WipeMemory(chunk, sizeof chunk);
  contents = std::move(read);
  return Result::Success();
}

}  // namespace

std::string ProfileRead(std::string_view section, std::string_view key,
                        std::string_view defaultValue, std::size_t size, const std::string& path) {
  const std::string fallback = CutToSize(UpToNul(defaultValue), size);
  std::string bytes;
  bool missing = false;
  if (!ReadProfile(path, bytes, missing)) return fallback;
  const ProfileText text = DecodeProfileText(std::move(bytes));
  const std::u32string sectionChars = ProfileCharsOf(UpToNul(section), text.encoding);
  const std::u32string keyChars = ProfileCharsOf(UpToNul(key), text.encoding);

  const Found found = Find(text.chars, TrimBlanks(sectionChars), TrimBlanks(keyChars));
  if (!found.entry || found.entry->kind == LineKind::kKeyOnly) return fallback;
  return CutToSize(ProfileAnsiOf(ValueOf(found.entry->value), text.encoding), size);
}

bool ProfileWrite(std::string_view section, std::string_view key, std::string_view value,
                  const std::string& path, std::string* why) {
  if (why != nullptr) why->clear();
  section = UpToNul(section);
  key = UpToNul(key);
  value = UpToNul(value);
  // A line break would end the entry early and let the rest of the text stand
  // as lines of their own: new keys, or sections, of the owner's file.
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  std::string bytes;
  mode_t mode = 0;
  if (!ReadProfileForWrite(path, bytes, mode, why)) return false;
  const ProfileText text = DecodeProfileText(std::move(bytes));
  const std::string written = Apply(text, EditFor(text, section, key, value));
  // What is written must read back: never a file beyond the limit.
  if (written.size() > kProfileSizeLimit) return false;
  // The folder is the caller's to flush, once for all it writes there.
  return ReplaceFileContents(path, written, mode, FolderFlush::kByCaller).ok();
}

}  // namespace velmora::platform

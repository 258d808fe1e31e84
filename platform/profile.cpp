#include "platform/profile.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/file_system.h"

namespace velmora::platform {
namespace {

#ifdef _WIN32
constexpr std::string_view kNewFileLineEnd = "\r\n";
#else
constexpr std::string_view kNewFileLineEnd = "\n";
#endif
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

enum class LineKind { kBlank, kComment, kSection, kEntry, kOther };

// One line of the file, as positions into its text. `end` includes the line
// break; `contentEnd` stops before it (and before the CR of a CR LF).
struct Line {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;
  std::size_t end = 0;
  LineKind kind = LineKind::kOther;
  std::string_view name;       // section name or entry key
  std::string_view value;      // entry value, untrimmed
  std::size_t valueBegin = 0;  // where the value starts in the file text
};

void Classify(std::string_view text, Line& line) {
  const std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
  const std::string_view trimmed = TrimBlanks(content);
  if (trimmed.empty()) {
    line.kind = LineKind::kBlank;
  } else if (trimmed.front() == ';') {
    line.kind = LineKind::kComment;
  } else if (trimmed.front() == '[' && trimmed.find(']') != std::string_view::npos) {
    line.kind = LineKind::kSection;
    line.name = TrimBlanks(trimmed.substr(1, trimmed.find(']') - 1));
  } else if (const std::size_t equals = content.find('='); equals != std::string_view::npos) {
    line.kind = LineKind::kEntry;
    line.name = TrimBlanks(content.substr(0, equals));
    line.value = content.substr(equals + 1);
    // A write replaces the value only, keeping the blanks that lead into it.
    std::size_t lead = 0;
    while (lead < line.value.size() && IsBlank(line.value[lead])) ++lead;
    line.valueBegin = line.begin + equals + 1 + lead;
  }
}

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  // A byte-order mark belongs to no line, so it cannot hide the first section.
  std::size_t position = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (position < text.size()) {
    Line line;
    line.begin = position;
    const std::size_t lineFeed = text.find('\n', position);
    line.end = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
    line.contentEnd = lineFeed == std::string_view::npos ? text.size() : lineFeed;
    if (line.contentEnd > line.begin && text[line.contentEnd - 1] == '\r') --line.contentEnd;
    Classify(text, line);
    lines.push_back(line);
    position = line.end;
  }
  return lines;
}

// Lines [first, last) of the first section named `section`; nullopt when
// there is none. `first` is the header line.
struct SectionSpan {
  std::size_t first;
  std::size_t last;
};

std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != LineKind::kSection || !SameName(lines[i].name, section)) continue;
    std::size_t last = i + 1;
    while (last < lines.size() && lines[last].kind != LineKind::kSection) ++last;
    return SectionSpan{i, last};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindEntry(const std::vector<Line>& lines, SectionSpan span,
                                     std::string_view key) {
  for (std::size_t i = span.first + 1; i < span.last; ++i) {
    if (lines[i].kind == LineKind::kEntry && SameName(lines[i].name, key)) return i;
  }
  return std::nullopt;
}

std::string_view Unquote(std::string_view value) {
  value = TrimBlanks(value);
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

std::string_view LineEndOf(std::string_view text) {
  const std::size_t lineFeed = text.find('\n');
  if (lineFeed == std::string_view::npos) return kNewFileLineEnd;
  return (lineFeed > 0 && text[lineFeed - 1] == '\r') ? "\r\n" : "\n";
}

std::string EntryText(std::string_view key, std::string_view value, std::string_view lineEnd) {
  std::string entry;
  entry.append(key).append("=").append(value).append(lineEnd);
  return entry;
}

std::string Splice(std::string_view text, std::size_t from, std::size_t to,
                   std::string_view replacement) {
  std::string result;
  result.reserve(text.size() + replacement.size());
  result.append(text.substr(0, from)).append(replacement).append(text.substr(to));
  return result;
}

// Adds the key after the last line of the section that is not blank, so that
// the blank lines which part it from the next section stay where they are.
std::string AddEntry(std::string_view text, const std::vector<Line>& lines, SectionSpan span,
                     std::string_view key, std::string_view value, std::string_view lineEnd) {
  std::size_t lastUsed = span.last - 1;
  while (lastUsed > span.first && lines[lastUsed].kind == LineKind::kBlank) --lastUsed;
  const Line& after = lines[lastUsed];
  std::string insertion;
  if (after.end == after.contentEnd) insertion.append(lineEnd);  // last line had no break
  insertion.append(EntryText(key, value, lineEnd));
  return Splice(text, after.end, after.end, insertion);
}

std::string AddSection(std::string_view text, const std::vector<Line>& lines,
                       std::string_view section, std::string_view key, std::string_view value,
                       std::string_view lineEnd) {
  std::string result(text);
  if (!lines.empty()) {
    const Line& last = lines.back();
    if (last.end == last.contentEnd) result.append(lineEnd);
    if (last.kind != LineKind::kBlank) result.append(lineEnd);
  }
  result.append("[").append(section).append("]").append(lineEnd);
  result.append(EntryText(key, value, lineEnd));
  return result;
}

std::string WithValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
  const std::vector<Line> lines = SplitLines(text);
  const std::string_view lineEnd = LineEndOf(text);
  const std::optional<SectionSpan> span = FindSection(lines, section);
  if (!span) return AddSection(text, lines, section, key, value, lineEnd);
  const std::optional<std::size_t> entry = FindEntry(lines, *span, key);
  if (!entry) return AddEntry(text, lines, *span, key, value, lineEnd);
  const Line& line = lines[*entry];
  return Splice(text, line.valueBegin, line.contentEnd, value);
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::string ProfileRead(std::string_view section, std::string_view key,
                        std::string_view defaultValue, std::size_t size, const std::string& path) {
  std::string text;
  bool missing = false;
  if (!ReadFileContents(path, text, missing)) return CutToSize(defaultValue, size);
  const std::vector<Line> lines = SplitLines(text);
  const std::optional<SectionSpan> span = FindSection(lines, section);
  if (!span) return CutToSize(defaultValue, size);
  const std::optional<std::size_t> entry = FindEntry(lines, *span, key);
  if (!entry) return CutToSize(defaultValue, size);
  return CutToSize(Unquote(lines[*entry].value), size);
}

bool ProfileWrite(std::string_view section, std::string_view key, std::string_view value,
                  const std::string& path) {
  // A line break would end the entry early and let the rest of the text stand
  // as lines of their own: new keys, or sections, of the owner's file.
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  std::string text;
  bool missing = false;
  if (!ReadFileContents(path, text, missing) && !missing) return false;
  return ReplaceFileContents(path, WithValue(text, section, key, value)).ok();
}

}  // namespace velmora::platform

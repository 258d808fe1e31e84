// The profile read and write calls on arbitrary config.ini bytes, names and
// values. Besides not crashing: reading changes nothing, a write refuses
// exactly the texts with a line break, a written value reads back, and the
// entries of other sections keep their values.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/profile.h"
#include "scratch_folder.h"

namespace {

using velmora::fuzz::Broken;
using velmora::platform::ProfileRead;
using velmora::platform::ProfileWrite;

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  a = Trimmed(UpToNul(a));
  b = Trimmed(UpToNul(b));
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// A name that can only stand as itself on its line: no syntax in it.
bool PlainName(std::string_view name) {
  name = Trimmed(UpToNul(name));
  return !name.empty() && name.front() != ';' &&
         name.find_first_of("=[]\r\n") == std::string_view::npos;
}

// A value that reads back as written: no blanks or quotes for a read to drop.
bool PlainValue(std::string_view value) {
  value = UpToNul(value);
  if (HasLineBreak(value) || Trimmed(value) != value) return false;
  return !(value.size() >= 2 && value.front() == value.back() &&
           (value.front() == '"' || value.front() == '\''));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(24);
  const std::string key = input.ConsumeRandomLengthString(24);
  const std::string value = input.ConsumeRandomLengthString(80);
  const std::size_t readSize = input.ConsumeIntegralInRange<std::size_t>(0, 300);
  const std::string file = input.ConsumeRemainingBytesAsString();

  const std::string path = velmora::fuzz::ScratchFile("config.ini");
  if (!velmora::fuzz::WriteWholeFile(path, file)) return 0;

  const std::string asked = ProfileRead(section, key, "def", readSize, path);
  if (asked.size() + 1 > std::max<std::size_t>(readSize, 1)) Broken("a read fits its size");
  // Fixed names, so that the values of other sections can be watched.
  const std::vector<std::pair<std::string, std::string>> probes{
      {"Config", "usuario"}, {"Config", "buzon"}, {"Otra", "k"}, {"", ""}};
  std::vector<std::string> before;
  for (const auto& [probeSection, probeKey] : probes) {
    before.push_back(ProfileRead(probeSection, probeKey, "\x01", 300, path));
  }
  std::string now;
  if (!velmora::fuzz::ReadWholeFile(path, now) || now != file) Broken("a read changes nothing");

  const bool refused =
      HasLineBreak(UpToNul(section)) || HasLineBreak(UpToNul(key)) || HasLineBreak(UpToNul(value));
  const bool written = ProfileWrite(section, key, value, path);
  if (written == refused) Broken("a write refuses exactly the texts with a line break");
  if (!written) {
    if (!velmora::fuzz::ReadWholeFile(path, now) || now != file) Broken("a refusal writes nothing");
    return 0;
  }
  // Names with INI syntax in them ("a]b", "k=v") write lines that read as
  // something else; the Windows calls do the same, so only plain ones count.
  if (!PlainName(section) || !PlainName(key)) return 0;
  if (PlainValue(value) && ProfileRead(section, key, "\x01", 300, path) != UpToNul(value)) {
    Broken("a written value reads back");
  }
  for (std::size_t i = 0; i < probes.size(); ++i) {
    if (SameName(probes[i].first, section)) continue;
    if (ProfileRead(probes[i].first, probes[i].second, "\x01", 300, path) != before[i]) {
      Broken("a write leaves the other sections' values");
    }
  }
  return 0;
}

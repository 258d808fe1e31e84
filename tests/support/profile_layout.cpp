/*
 * Rewrites profile text one line at a time into a single normal form, so that texts differing only
 * in blanks, blank lines or line endings compare equal.
 */
#include "tests/support/profile_layout.h"

namespace velmora::testing {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string ProfileLayout(std::string_view text) {
  std::string layout;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is still handled, and then ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    // Only the first "=" splits an entry: " a = b=c " becomes "a=b=c". Comments and section
    // headers keep their inner blanks.
    if (line.front() != ';' && line.front() != '[' && equals != std::string_view::npos) {
      layout.append(Trim(line.substr(0, equals))).append("=").append(Trim(line.substr(equals + 1)));
    } else {
      layout.append(line);
    }
    layout.append("\r\n");
  }
  return layout;
}

}  // namespace velmora::testing

/*
 * Leaves an argument bare when it is non-empty and made only of plain characters, and otherwise
 * wraps it in the quotes of the platform's shell.
 */
#include "shell_quote.h"

#include <algorithm>

namespace velmora::qor_tool {
namespace {

bool IsPlain(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
#ifdef _WIN32
  return std::string_view("_-.:\\/+,").find(c) != std::string_view::npos;
#else
  return std::string_view("_-./:@+,=").find(c) != std::string_view::npos;
#endif
}

}  // namespace

std::string ShellQuoted(std::string_view argument) {
  // all_of is true for an empty range, so emptiness is tested apart; an empty argument must become
  // a quoted pair or it would vanish from the command line.
  if (!argument.empty() && std::all_of(argument.begin(), argument.end(), IsPlain)) {
    return std::string(argument);
  }
  std::string quoted;
#ifdef _WIN32
  // A Windows path cannot hold a double quote, so none needs escaping.
  quoted.append("\"").append(argument).append("\"");
#else
  quoted.push_back('\'');
  for (const char c : argument) {
    if (c == '\'') {
      // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
      quoted.append("'\\''");
    } else {
      quoted.push_back(c);
    }
  }
  quoted.push_back('\'');
#endif
  return quoted;
}

}  // namespace velmora::qor_tool

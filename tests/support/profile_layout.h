#pragma once

#include <string>
#include <string_view>

namespace velmora::testing {

// A profile file's lines as the Windows profile calls lay them out: CR LF
// after every line, no blank lines, no blanks around the "=" of an entry or
// at the ends of a line. On Windows the real WritePrivateProfileStringA is
// the authority on layout (Wine's, for one, rewrites the file this way);
// what a write must keep are the lines themselves and their order, and two
// texts with the same layout hold the same lines.
std::string ProfileLayout(std::string_view text);

}  // namespace velmora::testing

#pragma once

#include <string>

namespace velmora::platform {

// A short Spanish text for a system error number (errno on POSIX), lower case,
// without a final stop, for use inside a sentence.
std::string ErrorText(int errorNumber);

}  // namespace velmora::platform

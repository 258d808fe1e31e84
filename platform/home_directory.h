#pragma once

#include <string>

// The user's folders as a POSIX system tells them; internal to the platform
// layer, for the settings and the backups.
namespace velmora::platform {

// The variable's text; empty when it is not set.
std::string EnvironmentText(const char* name);

// $HOME, else the password database's home of the user; empty when neither
// tells.
std::string HomeDirectory();

}  // namespace velmora::platform

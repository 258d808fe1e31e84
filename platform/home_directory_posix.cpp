/*
 * Copies what the environment or the password database returns into strings, so callers hold no
 * pointer into storage a later call may overwrite.
 */
#include "platform/home_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace velmora::platform {

std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string HomeDirectory() {
  // A HOME that is set but empty counts as unset and falls through to the database.
  if (std::string home = EnvironmentText("HOME"); !home.empty()) return home;
  const passwd* entry = ::getpwuid(::getuid());
  return (entry && entry->pw_dir) ? std::string(entry->pw_dir) : std::string();
}

}  // namespace velmora::platform

#include "tests/support/scoped_environment.h"

#include <stdlib.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdlib>
#include <utility>

namespace velmora::testing {
namespace {

void SetVariable(const std::string& name, const std::string& value) {
#ifdef _WIN32
  // Both the C runtime's copy and the process's, which the Win32 calls read.
  ::_putenv_s(name.c_str(), value.c_str());
  ::SetEnvironmentVariableA(name.c_str(), value.c_str());
#else
  ::setenv(name.c_str(), value.c_str(), 1);
#endif
}

void RemoveVariable(const std::string& name) {
#ifdef _WIN32
  ::_putenv_s(name.c_str(), "");
  ::SetEnvironmentVariableA(name.c_str(), nullptr);
#else
  ::unsetenv(name.c_str());
#endif
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value)
    : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) {
    hadValue_ = true;
    oldValue_ = old;
  }
  SetVariable(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (hadValue_) {
    SetVariable(name_, oldValue_);
  } else {
    RemoveVariable(name_);
  }
}

}  // namespace velmora::testing

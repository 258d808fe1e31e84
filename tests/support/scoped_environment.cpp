#include "tests/support/scoped_environment.h"

#include <stdlib.h>

#include <cstdlib>
#include <utility>

namespace velmora::testing {
namespace {

void Set(const std::string& name, const std::string& value) {
#ifdef _WIN32
  ::_putenv_s(name.c_str(), value.c_str());
#else
  ::setenv(name.c_str(), value.c_str(), 1);
#endif
}

void Unset(const std::string& name) {
#ifdef _WIN32
  ::_putenv_s(name.c_str(), "");  // an empty value removes the variable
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
  Set(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (hadValue_) {
    Set(name_, oldValue_);
  } else {
    Unset(name_);
  }
}

}  // namespace velmora::testing

/*
 * Saves a variable's state, sets the new value, and undoes that on destruction; a separate flag
 * tells an empty old value from an absent one.
 */
#include "tests/support/scoped_environment.h"

#include <cstdlib>
#include <utility>

#include "tests/support/environment_variable.h"

namespace velmora::testing {

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value)
    : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) {
    hadValue_ = true;
    // Copied now, because changing the environment can invalidate getenv()'s pointer.
    oldValue_ = old;
  }
  SetTestVariable(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (hadValue_) {
    SetTestVariable(name_, oldValue_);
  } else {
    RemoveTestVariable(name_);
  }
}

}  // namespace velmora::testing

#include "tests/support/environment_variable.h"

#include <stdlib.h>

namespace velmora::testing {

void SetTestVariable(const std::string& name, const std::string& value) {
  ::setenv(name.c_str(), value.c_str(), 1);
}

void RemoveTestVariable(const std::string& name) { ::unsetenv(name.c_str()); }

}  // namespace velmora::testing

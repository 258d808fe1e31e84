#include <stdlib.h>
#include <windows.h>

#include "tests/support/environment_variable.h"

namespace velmora::testing {

// Both the C runtime's copy and the process's, which the Win32 calls read.
void SetTestVariable(const std::string& name, const std::string& value) {
  ::_putenv_s(name.c_str(), value.c_str());
  ::SetEnvironmentVariableA(name.c_str(), value.c_str());
}

void RemoveTestVariable(const std::string& name) {
  ::_putenv_s(name.c_str(), "");
  ::SetEnvironmentVariableA(name.c_str(), nullptr);
}

}  // namespace velmora::testing

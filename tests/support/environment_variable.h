#pragma once

#include <string>

// Setting and removing a variable of the test process's environment: the
// one system call of ScopedEnvironment, in a form per system.
namespace velmora::testing {

void SetTestVariable(const std::string& name, const std::string& value);
void RemoveTestVariable(const std::string& name);

}  // namespace velmora::testing

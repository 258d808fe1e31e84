#pragma once

#include <string>

namespace velmora::store {

// Where the store's failure messages go. The window supplies one that shows the
// text in a message box with an OK button only, no icon and the title "Velmora";
// the store itself never touches a user interface.
class FailureSink {
 public:
  virtual ~FailureSink() = default;
  // text: the procedure's prefix (ending in a space), "\r\n", the description.
  virtual void ShowFailure(const std::string& text) = 0;
};

}  // namespace velmora::store

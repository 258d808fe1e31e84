#pragma once

#include <string>

namespace velmora::window {

class MemoryTextBox;

// The input focus of one in-memory window: at most one of its boxes has it.
class MemoryFocusScope {
 public:
  void Give(const MemoryTextBox& box) { current_ = &box; }
  bool Has(const MemoryTextBox& box) const { return current_ == &box; }
  // The name of the box with the focus, empty when none has it.
  std::string FocusedName() const;

 private:
  const MemoryTextBox* current_ = nullptr;
};

}  // namespace velmora::window

/*
 * Reads the name through the stored pointer, so that box must still exist.
 */
#include "window/memory/focus_scope.h"

#include "window/memory/text_box.h"

namespace velmora::window {

std::string MemoryFocusScope::FocusedName() const {
  return current_ == nullptr ? std::string() : current_->name();
}

}  // namespace velmora::window

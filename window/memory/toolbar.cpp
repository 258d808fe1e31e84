/*
 * Keeps one enabled flag per button, numbered from 1 so that button 1 is flag 0, and delivers a
 * click only when the button exists, is enabled and a handler is set.
 */
#include "window/memory/toolbar.h"

#include <cstddef>

namespace velmora::window {

MemoryToolbar::MemoryToolbar(int buttonCount)
    : enabled_(static_cast<std::size_t>(buttonCount), true) {}

bool MemoryToolbar::ButtonEnabled(int index) const {
  return Exists(index) && enabled_[static_cast<std::size_t>(index - 1)];
}

void MemoryToolbar::SetButtonEnabled(int index, bool enabled) {
  if (Exists(index)) enabled_[static_cast<std::size_t>(index - 1)] = enabled;
}

bool MemoryToolbar::Click(int index) {
  if (!ButtonEnabled(index) || !clicked_) return false;
  clicked_(index);
  return true;
}

}  // namespace velmora::window

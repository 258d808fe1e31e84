#include "win32/tab_order.h"

#include <algorithm>
#include <utility>

namespace velmora::win32 {

bool TakesFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::kTextBox:
    case ControlKind::kPasswordBox:
    case ControlKind::kPictureButton:
    case ControlKind::kToolbar:
    case ControlKind::kListView:
      return true;
    case ControlKind::kFrame:
    case ControlKind::kLabel:
    case ControlKind::kPicture:
      return false;
  }
  return false;
}

std::vector<HWND> TabOrder(const FormLayout& layout,
                           const std::function<HWND(const char*)>& windowOf) {
  std::vector<std::pair<int, HWND>> indexed;
  for (const ControlLayout& control : layout.controls) {
    if (control.tabIndex != kNoTabIndex && TakesFocus(control.kind)) {
      indexed.emplace_back(control.tabIndex, windowOf(control.name));
    }
  }
  std::sort(indexed.begin(), indexed.end());
  std::vector<HWND> order;
  order.reserve(indexed.size());
  for (const auto& [index, window] : indexed) order.push_back(window);
  return order;
}

HWND NextTabStop(const std::vector<HWND>& order, HWND form, HWND from, bool backwards) {
  if (order.empty()) return nullptr;

  // The control that holds the focus, or holds the window that does.
  std::size_t at = order.size();
  for (HWND window = from; window != nullptr && window != form && at == order.size();
       window = GetParent(window)) {
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (order[i] == window) at = i;
    }
  }
  const std::size_t count = order.size();
  std::size_t index = at;
  for (std::size_t step = 0; step < count; ++step) {
    if (index == count) {
      index = backwards ? count - 1 : 0;
    } else {
      index = backwards ? (index + count - 1) % count : (index + 1) % count;
    }
    // The control's own state: a form being built is not on the screen yet.
    HWND candidate = order[index];
    const bool shown = (GetWindowLongPtrW(candidate, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown && IsWindowEnabled(candidate)) return candidate;
  }
  return nullptr;
}

}  // namespace velmora::win32

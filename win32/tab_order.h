#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "win32/layout.h"

// The tab order of a form, kept by the form itself: the common dialog
// manager follows the window order, not the tab indexes across the frames.
namespace velmora::win32 {

// Whether a control of this kind takes the focus, and so has a place in the
// tab order.
bool TakesFocus(ControlKind kind);

// The windows of `layout`'s controls that take the focus and have a tab
// index, in tab-index order; `windowOf` gives a control's window by name.
std::vector<HWND> TabOrder(const FormLayout& layout,
                           const std::function<HWND(const char*)>& windowOf);

// The window after (or, backwards, before) the one of `order` that is or
// holds `from`, wrapping around; only visible, enabled windows count. The
// search for the holder stops at `form`, the form's own window. Without a
// holder the first (backwards, the last) is next.
HWND NextTabStop(const std::vector<HWND>& order, HWND form, HWND from, bool backwards);

}  // namespace velmora::win32

#pragma once

#include <windows.h>

#include <string>

namespace velmora::win32 {

// Gives `control` the name that assistive technology reads for it, in place
// of the one Windows takes from the label before it. The control answers
// WM_GETOBJECT with the system's own accessible object for it, whose name
// alone is replaced; the accessibility libraries are loaded only when
// something asks. The name lives as long as the control.
void SetAccessibleName(HWND control, std::wstring name);

}  // namespace velmora::win32

#pragma once

#include <windows.h>

#include "win32/layout.h"

namespace velmora::win32 {

// The icon of `picture` at `pixels` square, from the program file's
// resources; the caller destroys it. nullptr when it is missing.
HICON LoadPicture(Picture picture, int pixels);

}  // namespace velmora::win32

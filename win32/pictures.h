#pragma once

#include <windows.h>

#include "win32/layout.h"

namespace velmora::win32 {

// The icon of `picture` at `pixels` square, from the program file's
// resources; the caller destroys it. nullptr when it is missing.
HICON LoadPicture(Picture picture, int pixels);

// The images of an image list as one strip, side by side from image 1, with
// their transparency in the alpha channel: Grabar, Aceptar and Cancelar for
// `imageSize` 32, Editar, Subir and Bajar for 16; scaled to `pixels` high.
// The caller deletes it. nullptr when it is missing.
HBITMAP LoadImageStrip(int imageSize, int pixels);
inline constexpr int kImagesPerStrip = 3;

}  // namespace velmora::win32

#include "win32/pictures.h"

#include "win32/resource_ids.h"

namespace velmora::win32 {

HICON LoadPicture(Picture picture, int pixels) {
  const int id = VELMORA_ICON_PROGRAM + static_cast<int>(picture);
  // MAKEINTRESOURCEW, written out: the macro's cast is an old-style one.
  const auto* name = reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(id));
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, pixels, pixels, LR_DEFAULTCOLOR));
}

HBITMAP LoadImageStrip(int imageSize, int pixels) {
  const int id = imageSize == 16 ? VELMORA_STRIP_SMALL : VELMORA_STRIP_LARGE;
  const auto* name = reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(id));
  // A DIB section keeps the 32 bits of each pixel, alpha too.
  return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP,
                                         kImagesPerStrip * pixels, pixels, LR_CREATEDIBSECTION));
}

}  // namespace velmora::win32

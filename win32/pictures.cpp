#include "win32/pictures.h"

#include <cstddef>
#include <cstdint>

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
  auto* strip = static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (strip == nullptr || pixels == imageSize) return strip;

  // At another DPI, scaled by hand, pixel by pixel: GDI's stretching drops
  // the alpha channel, and with it the pictures' transparency.
  DIBSECTION source{};
  if (GetObjectW(strip, sizeof source, &source) != sizeof source || source.dsBm.bmBitsPixel != 32 ||
      source.dsBm.bmBits == nullptr) {
    return strip;
  }
  const int fromWidth = source.dsBm.bmWidth;
  const int fromHeight = source.dsBm.bmHeight;
  const int width = kImagesPerStrip * pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // The source's row order, whichever it is.
  info.bmiHeader.biHeight = source.dsBmih.biHeight < 0 ? -pixels : pixels;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP scaled = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (scaled == nullptr) return strip;
  const auto* from = static_cast<const std::uint32_t*>(source.dsBm.bmBits);
  auto* to = static_cast<std::uint32_t*>(bits);
  const auto stride = static_cast<std::size_t>(source.dsBm.bmWidthBytes) / sizeof(std::uint32_t);
  for (int y = 0; y < pixels; ++y) {
    const auto row = static_cast<std::size_t>(y * fromHeight / pixels) * stride;
    for (int x = 0; x < width; ++x) {
      to[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x)] = from[row + static_cast<std::size_t>(x * fromWidth / width)];
    }
  }
  DeleteObject(strip);
  return scaled;
}

}  // namespace velmora::win32

/*
 * Converts between the port's HBitmap numbers and GDI bitmaps. An HBitmap holds an HBITMAP pointer
 * as an integer, and Native turns it back into a pointer for each GDI call. The class reads a
 * bitmap's size, copies its pixels out as top-down 32-bit rows, builds a DIB section from the
 * caller's rows, and deletes bitmaps. The screen device context is held only for the length of one
 * GetDIBits call.
 */
#include "platform/win32/Win32Bitmaps.h"

#include "platform/win32/NativeWindows.h"

#include <cstring>

namespace win32 {
namespace {

HBITMAP Native(HBitmap bitmap) { return reinterpret_cast<HBITMAP>(static_cast<ULONG_PTR>(bitmap)); }

// GetDIBits needs a device context only for palettes, which 32-bit output has none of.
class ScreenDc {
 public:
  // GetDC(nullptr) returns the screen's device context, or null if it cannot be had.
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() {
    // The context is released only if one was obtained, so a failed GetDC is never released.
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

}  // namespace

bool Win32Bitmaps::BitmapSize(HBitmap bitmap, int& width, int& height, int& bitsPerPixel) {
  BITMAP info{};
  // The outputs are written only when GetObjectW fills the whole BITMAP; on failure the caller's
  // values are left as they were.
  if (GetObjectW(Native(bitmap), sizeof info, &info) != sizeof info) return false;
  width = info.bmWidth;
  height = info.bmHeight;
  bitsPerPixel = info.bmBitsPixel;
  return true;
}

int Win32Bitmaps::ReadBitmapPixels(HBitmap bitmap, int width, int height, std::uint8_t* pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height asks for top-down rows, so the first row in pixels is the top of the image.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  // At 32 bits every pixel takes 4 bytes and rows need no padding, so pixels must hold width *
  // height * 4 bytes.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  ScreenDc screen;
  // GetDIBits returns the number of scan lines copied, which is 0 on failure.
  return GetDIBits(screen.Get(), Native(bitmap), 0, height, pixels, &info, DIB_RGB_COLORS);
}

HBitmap Win32Bitmaps::MakeBitmap(int width, int height, int bitsPerPixel, const std::uint8_t* rows, int stride) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return HBitmap::Null;
  // DIB rows are padded to four bytes; the caller's may be padded otherwise.
  const size_t dibStride = (static_cast<size_t>(width) * bitsPerPixel / 8 + 3) & ~size_t{3};
  // Only the pixel bytes of each row are copied, so the padding of neither stride is read or
  // written.
  const size_t rowBytes = static_cast<size_t>(width) * bitsPerPixel / 8;
  for (int y = 0; y < height; ++y) {
    std::memcpy(static_cast<std::uint8_t*>(bits) + y * dibStride, rows + static_cast<size_t>(y) * stride, rowBytes);
  }
  return static_cast<HBitmap>(reinterpret_cast<ULONG_PTR>(bitmap));
}

// DeleteObject reports FALSE on failure, and that becomes false here.
bool Win32Bitmaps::ReleaseBitmap(HBitmap bitmap) { return DeleteObject(Native(bitmap)) != FALSE; }

}  // namespace win32

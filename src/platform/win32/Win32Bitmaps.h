// Win32 adapter of the bitmap port.
#pragma once

#include "platform/Bitmaps.h"

namespace win32 {

// Implements the bitmap port over GDI; every method takes or returns the HBitmap integer form of
// an HBITMAP, which ReleaseBitmap eventually deletes.
class Win32Bitmaps final : public platform::Bitmaps {
 public:
  bool BitmapSize(HBitmap bitmap, int& width, int& height, int& bitsPerPixel) override;
  int ReadBitmapPixels(HBitmap bitmap, int width, int height, std::uint8_t* pixels) override;
  HBitmap MakeBitmap(int width, int height, int bitsPerPixel, const std::uint8_t* rows, int stride) override;
  bool ReleaseBitmap(HBitmap bitmap) override;
};

}  // namespace win32

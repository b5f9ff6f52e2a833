// Port: GDI bitmap objects, as far as the program takes pictures out of them
// and hands pictures to the system. ImageHelper.dll hands over each decoded
// PNG as a bitmap handle; the image that receives it copies the pixels out and
// deletes the object. A layered window is given its picture as a bitmap.
#pragma once

#include <cstdint>

enum class HBitmap : std::uintptr_t { Null = 0 };

namespace platform {

class Bitmaps {
 public:
  virtual ~Bitmaps() = default;
  // As GetObjectW with a BITMAP: false for a handle that is no bitmap.
  virtual bool BitmapSize(HBitmap bitmap, int& width, int& height, int& bitsPerPixel) = 0;
  // As GetDIBits into a 32-bit top-down BITMAPINFO of the bitmap's size:
  // `pixels` receives width * height blue-green-red-alpha pixels. Returns the
  // number of rows copied, 0 on failure.
  virtual int ReadBitmapPixels(HBitmap bitmap, int width, int height, std::uint8_t* pixels) = 0;
  // As CreateDIBSection of a top-down DIB of `bitsPerPixel` (24 or 32) bits,
  // then a copy of `height` rows of `stride` bytes from `rows` into its bits.
  // HBitmap::Null on failure.
  virtual HBitmap MakeBitmap(int width, int height, int bitsPerPixel, const std::uint8_t* rows, int stride) = 0;
  // As DeleteObject.
  virtual bool ReleaseBitmap(HBitmap bitmap) = 0;
};

}  // namespace platform

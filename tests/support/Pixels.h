// Single pixels of test images: reading, writing and filling them, and
// printing them in failure messages. 24-bit pixels read as opaque and take
// only the colour when written.
#pragma once

#include <cstdint>
#include <ostream>

#include "framework/Bitmap.h"

struct Pixel {
  int blue = 0;
  int green = 0;
  int red = 0;
  int alpha = 0;
  bool operator==(const Pixel&) const = default;
};

inline void PrintTo(const Pixel& p, std::ostream* os) {
  *os << "(b " << p.blue << ", g " << p.green << ", r " << p.red << ", a " << p.alpha << ")";
}

inline Pixel PixelAt(const TBitmap& image, int x, int y) {
  const std::uint8_t* p = image.ScanLine(y) + x * image.BytesPerPixel();
  return {p[0], p[1], p[2], image.BytesPerPixel() == 4 ? p[3] : 255};
}

inline void SetPixel(TBitmap& image, int x, int y, Pixel pixel) {
  std::uint8_t* p = image.ScanLine(y) + x * image.BytesPerPixel();
  p[0] = static_cast<std::uint8_t>(pixel.blue);
  p[1] = static_cast<std::uint8_t>(pixel.green);
  p[2] = static_cast<std::uint8_t>(pixel.red);
  if (image.BytesPerPixel() == 4) p[3] = static_cast<std::uint8_t>(pixel.alpha);
}

// Sizes the image and gives every pixel the same value.
inline void FillPixels(TBitmap& image, int width, int height, Pixel pixel) {
  image.SetSize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(image, x, y, pixel);
}

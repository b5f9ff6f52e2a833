// Seeded random images for pixel tests and benchmarks, shaped like what the
// program blends: premultiplied layers with runs of fully transparent and
// fully opaque pixels among translucent ones.
#pragma once

#include <cstdint>
#include <random>

#include "framework/Bitmap.h"

namespace testing_images {

// Any bytes at all.
inline void FillRandom(TBitmap& image, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int y = 0; y < image.Height(); ++y) {
    std::uint8_t* row = image.ScanLine(y);
    for (int x = 0; x < image.Width() * image.BytesPerPixel(); ++x) row[x] = static_cast<std::uint8_t>(byte(random));
  }
}

// Premultiplied pixels; `transparentShare` and `opaqueShare` of them (in
// percent) are fully transparent or fully opaque, in runs of 1 to 16.
inline void FillPremultiplied(TBitmap& image, std::uint32_t seed, int transparentShare, int opaqueShare) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255), percent(0, 99), runLength(1, 16);
  int run = 0, kind = 0;
  for (int y = 0; y < image.Height(); ++y) {
    std::uint8_t* p = image.ScanLine(y);
    for (int x = 0; x < image.Width(); ++x, p += 4) {
      if (run-- <= 0) {
        run = runLength(random);
        int roll = percent(random);
        kind = roll < transparentShare ? 0 : roll < transparentShare + opaqueShare ? 1 : 2;
      }
      int alpha = kind == 0 ? 0 : kind == 1 ? 255 : byte(random);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(alpha ? byte(random) * alpha / 255 : 0);
      p[3] = static_cast<std::uint8_t>(alpha);
    }
  }
}

}  // namespace testing_images

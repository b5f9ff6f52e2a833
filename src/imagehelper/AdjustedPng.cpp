/*
 * Two routes to adjusted, premultiplied pixels: fresh PNG data is decoded, adjusted and
 * premultiplied, while an image that is already premultiplied is first turned back into straight
 * alpha.
 */
#include "imagehelper/AdjustedPng.h"

#include <algorithm>

#include "graphics/Image.h"
#include "imagehelper/ColorAdjustment.h"
#include "imagehelper/PngDecoder.h"

bool DecodeAdjustedPng(const std::uint8_t* data, std::size_t size, const ImageAttr& attr, TBitmap& image) {
  if (!DecodePng(data, size, image)) return false;
  AdjustColors(image, attr);
  PremultiplyAlpha(image);
  return true;
}

void AdjustPremultipliedImage(TBitmap& image, const ImageAttr& attr) {
  if (image.PixelFormat() != pf32bit) return;
  for (int y = 0; y < image.Height(); ++y) {
    std::uint8_t* p = image.ScanLine(y);
    for (int x = 0; x < image.Width(); ++x, p += 4) {
      unsigned alpha = p[3];
      if (alpha == 0) continue;
      // Rounded division back to straight alpha, capped at 255: colour 64 at alpha 128 gives
      // (16320 + 64) / 128 = 128.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::min(255u, (p[c] * 255u + alpha / 2) / alpha));
    }
  }
  AdjustColors(image, attr);
  PremultiplyAlpha(image);
}

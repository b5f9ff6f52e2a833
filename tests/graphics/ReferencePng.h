// PNG files made and read with libpng, the reference decoder: test and
// benchmark pictures of every colour type, bit depth, transparency chunk and
// interlacing, and what libpng reads back from them.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Bitmap.h"

namespace reference_png {

struct PngShape {
  int colorType;  // PNG_COLOR_TYPE_*
  int bitDepth;
  bool interlaced;
  bool transparencyChunk;  // tRNS: palette alphas, or one transparent grey or colour
};

// A random picture of the given shape, encoded. Samples are random; one in
// four pixels repeats its left neighbour so the transparent colour occurs.
std::vector<std::uint8_t> EncodeRandom(const PngShape& shape, int width, int height, std::uint32_t seed);
// A straight-alpha 32-bit image as an 8-bit RGBA PNG.
std::vector<std::uint8_t> EncodeImage(const TBitmap& image, bool interlaced = false);
// libpng's reading: expanded to 8-bit RGBA (16-bit samples keep their high
// byte), as straight blue-green-red-alpha. False if libpng refuses the data.
bool Decode(const std::vector<std::uint8_t>& file, TBitmap& image);

}  // namespace reference_png

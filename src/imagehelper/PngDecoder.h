// PNG files into 32-bit straight-alpha images (blue-green-red-alpha, top-down):
// every colour type and bit depth, palettes and transparency chunks,
// interlacing. Sixteen-bit samples keep their high byte. Gamma and colour
// profile chunks are ignored, as the skin's pictures are meant as stored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/Bitmap.h"

// Pictures wider or taller than this are refused as implausible: a corrupt
// header must not make the helper allocate gigabytes.
inline constexpr int MaxPngSide = 16384;

// False, with `image` left empty, when the data is not a PNG it can decode.
bool DecodePng(const std::uint8_t* data, std::size_t size, TBitmap& image);

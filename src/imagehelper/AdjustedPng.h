// What ImageHelper.dll makes of a PNG file: the decoded picture with the
// colour adjustments applied, then premultiplied, as the controls blend it;
// and the same adjustments for a picture already loaded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/Bitmap.h"
#include "imagehelper/ImageAttr.h"

// False, with `image` empty, when the data is not a decodable PNG.
bool DecodeAdjustedPng(const std::uint8_t* data, std::size_t size, const ImageAttr& attr, TBitmap& image);

// Adjusts an already premultiplied 32-bit image in place: the colours are
// divided by alpha (rounded), adjusted and premultiplied again. Translucent
// pixels lose a little precision on the way; other formats are left alone.
void AdjustPremultipliedImage(TBitmap& image, const ImageAttr& attr);

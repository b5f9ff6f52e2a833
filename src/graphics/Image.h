// The compositing primitives of the skinned controls: blending one image onto
// another or onto a canvas, opaque copies between images and canvases, and
// premultiplying. Images are bitmaps in pixel coordinates; canvases take
// logical coordinates (their viewport origin and clip apply). The source area
// always has the destination rectangle's size; nothing is stretched.
#pragma once

#include <cstdint>

#include "framework/Bitmap.h"

inline constexpr std::uint8_t FullAlpha = 255;

// A destination rectangle and the source position that feeds its top-left pixel.
struct BlendArea {
  TRect dest;
  TPoint source;
};

// Clips a blend so neither image is addressed outside its bounds: negative
// destination edges move the source along, negative source positions move the
// destination the other way, and the rectangle is cut to the target and to
// what the source has from the source position on. Destination pixel (x, y)
// keeps taking source pixel (x - dest.Left + source.X, y - dest.Top + source.Y).
BlendArea ClipBlendArea(BlendArea area, int targetWidth, int targetHeight, int sourceWidth, int sourceHeight);

// Premultiplied 32-bit `layer` over `target` as GDI's AlphaBlend with
// AC_SRC_OVER and AC_SRC_ALPHA does (formula and rounding: pixel::
// BlendRowPremultipliedPlain). A 24-bit target takes the colour and drops alpha.
void AlphaBlendImage(TBitmap& target, const TRect& dest, const TBitmap& layer, TPoint source,
                     std::uint8_t alpha = FullAlpha);
// The whole premultiplied 32-bit `layer` over `target` of the same size, as
// AlphaBlendImage at full opacity, leaving the layer transparent black
// (formula: pixel::BlendRowPremultipliedConsuming); cheaper than the blend
// and a clearing pass for a layer that is drawn into again and again.
void AlphaBlendImageConsuming(TBitmap& target, TBitmap& layer);
// Straight-alpha 32-bit `src` over `target`, which is first converted to 24
// bits (formula: pixel::BlendRowStraight).
void BlendStraight(TBitmap& target, const TRect& dest, const TBitmap& src, TPoint source,
                   std::uint8_t alpha = FullAlpha);

// The same onto a canvas, through a scratch copy of the canvas rectangle
// (32-bit for the premultiplied blend, 24-bit for the straight one).
void AlphaBlendCanvas(TCanvas& canvas, const TRect& dest, const TBitmap& layer, TPoint source,
                      std::uint8_t alpha = FullAlpha);
void BlendStraightCanvas(TCanvas& canvas, const TRect& dest, const TBitmap& src, TPoint source,
                         std::uint8_t alpha = FullAlpha);

// Opaque copy of the source area at `source`, of the destination's size.
void CopyImageRect(TCanvas& canvas, const TRect& dest, const TBitmap& image, TPoint source);
// Sizes `image` to the rectangle and copies the canvas's pixels under it
// (pixels outside the canvas's bitmap come out zero). The image keeps its format.
void GrabCanvasRect(TCanvas& canvas, const TRect& rect, TBitmap& image);

// Each colour channel of a 32-bit image := alpha * channel / 255 (truncated);
// other formats are left unchanged.
void PremultiplyAlpha(TBitmap& image);


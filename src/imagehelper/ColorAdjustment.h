// The five colour adjustments of ImageHelper.dll, applied to straight-alpha
// 32-bit pixels before they are premultiplied; alpha is never changed.
// In order, for each colour channel v (0..255):
//   contrast c:   v := (v - 128) * c / 100 + 128       (stretches away from mid-grey)
//   brightness b: v := v * b / 100                     (scales towards black or white)
//   gamma g:      v := 255 * (v / 255) ^ (100 / g)     (g above 100 lightens mid-tones)
// each rounded to nearest and clamped to 0..255, then on the colour as a whole:
//   saturation s: mixes each channel with the pixel's luma by s / 100
//                 (0 grey, 100 unchanged, above 100 more vivid)
//   hue h:        rotates the colour around the grey axis by h - 180 degrees,
//                 keeping its luma
// (the saturate and hueRotate colour matrices of SVG filters, luma weights
// 0.213, 0.715, 0.072). An adjustment at its default is skipped, so the
// defaults (100, 100, 100, 180, 100) leave every byte as it was.
#pragma once

#include "framework/Bitmap.h"
#include "imagehelper/ImageAttr.h"

void AdjustColors(TBitmap& straightImage, const ImageAttr& attr);

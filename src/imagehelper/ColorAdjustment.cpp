/*
 * Applies the tone adjustments through one 256-entry table shared by the three colour channels,
 * then saturation and hue as a single 3 by 3 matrix. Each stage runs only when one of its settings
 * differs from the defaults, and alpha bytes are never touched.
 */
#include "imagehelper/ColorAdjustment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr ImageAttr Defaults;
constexpr double Percent = 100.0;
constexpr double MidGrey = 128.0;
constexpr double Full = 255.0;
constexpr double LumaRed = 0.213, LumaGreen = 0.715, LumaBlue = 0.072;

using ChannelTable = std::array<std::uint8_t, 256>;
// Rows red, green, blue; columns red, green, blue.
using ColorMatrix = std::array<std::array<double, 3>, 3>;

// lround rounds halves away from zero, so 127.5 becomes 128 before clamping.
std::uint8_t ClampToByte(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

ChannelTable ToneTable(const ImageAttr& attr) {
  ChannelTable table;
  for (int v = 0; v < 256; ++v) {
    double value = v;
    if (attr.contrast != Defaults.contrast) value = ClampToByte((value - MidGrey) * attr.contrast / Percent + MidGrey);
    if (attr.brightness != Defaults.brightness) value = ClampToByte(value * attr.brightness / Percent);
    // Gamma at or below zero is skipped rather than divided by. Gamma 200 uses exponent 0.5: 64
    // becomes 255 * sqrt(64 / 255), about 127.75, so 128.
    if (attr.gamma != Defaults.gamma && attr.gamma > 0) value = ClampToByte(Full * std::pow(value / Full, Percent / attr.gamma));
    table[v] = static_cast<std::uint8_t>(value);
  }
  return table;
}

ColorMatrix Multiply(const ColorMatrix& a, const ColorMatrix& b) {
  ColorMatrix product{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) product[i][j] += a[i][k] * b[k][j];
  return product;
}

ColorMatrix SaturationMatrix(double s) {
  // At s = 1 this is the identity; at s = 0 every row is the luma weights, so each channel becomes
  // the grey level.
  return {{{LumaRed + (1 - LumaRed) * s, LumaGreen - LumaGreen * s, LumaBlue - LumaBlue * s},
           {LumaRed - LumaRed * s, LumaGreen + (1 - LumaGreen) * s, LumaBlue - LumaBlue * s},
           {LumaRed - LumaRed * s, LumaGreen - LumaGreen * s, LumaBlue + (1 - LumaBlue) * s}}};
}

ColorMatrix HueRotationMatrix(double degrees) {
  double angle = degrees * std::numbers::pi / 180.0;
  double c = std::cos(angle), s = std::sin(angle);
  return {{{0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928},
           {0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283},
           {0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072}}};
}

void ApplyMatrix(TBitmap& image, const ColorMatrix& m) {
  for (int y = 0; y < image.Height(); ++y) {
    std::uint8_t* p = image.ScanLine(y);
    for (int x = 0; x < image.Width(); ++x, p += 4) {
      // Bytes are blue, green, red, alpha, so index 2 is red; all three outputs use the original
      // values read here.
      double red = p[2], green = p[1], blue = p[0];
      p[2] = ClampToByte(m[0][0] * red + m[0][1] * green + m[0][2] * blue);
      p[1] = ClampToByte(m[1][0] * red + m[1][1] * green + m[1][2] * blue);
      p[0] = ClampToByte(m[2][0] * red + m[2][1] * green + m[2][2] * blue);
    }
  }
}

}  // namespace

void AdjustColors(TBitmap& image, const ImageAttr& attr) {
  if (image.PixelFormat() != pf32bit) return;
  if (attr.contrast != Defaults.contrast || attr.brightness != Defaults.brightness || attr.gamma != Defaults.gamma) {
    ChannelTable table = ToneTable(attr);
    for (int y = 0; y < image.Height(); ++y) {
      std::uint8_t* p = image.ScanLine(y);
      for (int x = 0; x < image.Width(); ++x, p += 4) {
        for (int c = 0; c < 3; ++c) p[c] = table[p[c]];
      }
    }
  }
  bool saturate = attr.saturation != Defaults.saturation;
  bool rotate = attr.hue != Defaults.hue;
  if (!saturate && !rotate) return;
  // Built even for a hue-only change, since at s = 1 it is the identity and the product is just
  // the rotation.
  ColorMatrix matrix = SaturationMatrix(attr.saturation / Percent);
  // Rotation multiplies from the left, so saturation acts first; subtracting 180 makes the default
  // hue a zero-degree rotation.
  if (rotate) matrix = Multiply(HueRotationMatrix(attr.hue - Defaults.hue), matrix);
  ApplyMatrix(image, matrix);
}

// The pixel loops under the compositing functions, one row at a time, over
// 32-bit blue-green-red-alpha pixels. Each blend has a plain version and, on
// x86, an SSE2 version giving the same bytes; BlendRowPremultiplied picks the
// SSE2 one when the processor has it (every x86-64 does; 32-bit x86 may not).
#pragma once

#include <cstdint>

namespace pixel {

// round(x / 255) for 0 <= x <= 255 * 255, exactly, without a division.
constexpr std::uint32_t DivideBy255Rounded(std::uint32_t x) {
  std::uint32_t t = x + 128;
  return (t + (t >> 8)) >> 8;
}

// Premultiplied source over destination with a constant alpha a, every
// channel alpha included, the way GDI's AlphaBlend rounds:
//   s' = round(s * a / 255)              (each source channel, alpha too)
//   d  = min(255, s' + round(d * (255 - s'alpha) / 255))
// With a = 255 the source is used as it is. The min only matters for a source
// whose colour exceeds its alpha, which a premultiplied image never has.
void BlendRowPremultipliedPlain(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint8_t alpha);
bool HasSse2();
#if defined(__i386__) || defined(__x86_64__)
void BlendRowPremultipliedSse2(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint8_t alpha);
#endif
void BlendRowPremultiplied(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint8_t alpha);
// The row blend BlendRowPremultiplied uses, for loops over many rows.
using RowBlend = void (*)(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint8_t alpha);
RowBlend PremultipliedRowBlend();

// The same at a = 255, leaving the source row transparent black: a layer
// that is drawn into and blended again and again is cleared on the way,
// without a pass of its own, and its pixels that were transparent already
// are not written at all.
void BlendRowPremultipliedConsumingPlain(std::uint8_t* dst, std::uint8_t* src, int count);
#if defined(__i386__) || defined(__x86_64__)
void BlendRowPremultipliedConsumingSse2(std::uint8_t* dst, std::uint8_t* src, int count);
#endif
void BlendRowPremultipliedConsuming(std::uint8_t* dst, std::uint8_t* src, int count);
using ConsumingRowBlend = void (*)(std::uint8_t* dst, std::uint8_t* src, int count);
ConsumingRowBlend PremultipliedConsumingRowBlend();

// Straight-alpha 32-bit source over a 24-bit destination with a constant alpha
// a: with w = a * srcAlpha, each colour channel becomes
//   d = floor((w * s + (255 * 255 - w) * d) / (255 * 255))
// which is trunc(d' * s + (1 - d') * d) for d' = (a/255)(srcAlpha/255)
// computed exactly rather than in floating point.
void BlendRowStraight(std::uint8_t* dst24, const std::uint8_t* src32, int count, std::uint8_t alpha);

// Each colour channel := alpha * channel / 255, truncated; alpha is kept.
void PremultiplyRow(std::uint8_t* pixels, int count);

}  // namespace pixel

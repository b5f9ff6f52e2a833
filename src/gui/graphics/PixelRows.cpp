/*
 * Blends rows of four-byte pixels whose fourth byte is alpha. It offers premultiplied source-over
 * with an optional constant alpha, a straight-alpha blend onto three-byte pixels, and in-place
 * premultiplication. BlendRowPremultiplied chooses once, on its first call, between the SSE2 path
 * and the plain per-pixel loop; builds for other processors have only the plain loop. The SSE2
 * path works on four pixels per step and hands the leftover pixels to the plain loop, giving the
 * same bytes.
 */
#include "gui/graphics/PixelRows.h"

#include <algorithm>
#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#define TUNARA_X86 1
#endif

namespace pixel {
namespace {

constexpr std::uint32_t Full = 255;
constexpr std::uint32_t FullSquared = Full * Full;
constexpr int AlphaByte = 3;

void BlendPixelPremultiplied(std::uint8_t* dst, const std::uint8_t* src, std::uint32_t alpha) {
  std::uint32_t s[4];
  // A constant alpha below 255 scales all four source channels, alpha included, before the over
  // step. For example, source alpha 200 with constant 128 gives round(25600 / 255) = 100, so dst
  // is weighted by 155 / 255.
  for (int c = 0; c < 4; ++c) s[c] = alpha == Full ? src[c] : DivideBy255Rounded(src[c] * alpha);
  std::uint32_t inverse = Full - s[AlphaByte];
  for (int c = 0; c < 4; ++c) {
    // The sum is capped at 255, so a source channel larger than its alpha cannot wrap the byte.
    dst[c] = static_cast<std::uint8_t>(std::min(Full, s[c] + DivideBy255Rounded(dst[c] * inverse)));
  }
}

}  // namespace

void BlendRowPremultipliedPlain(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint8_t alpha) {
  for (int i = 0; i < count; ++i, dst += 4, src += 4) BlendPixelPremultiplied(dst, src, alpha);
}

#ifdef TUNARA_X86

bool HasSse2() {
#ifdef __x86_64__
  return true;
#else
  // 32-bit x86 has to ask the CPU at run time, while every x86-64 CPU has SSE2.
  return __builtin_cpu_supports("sse2");
#endif
}

namespace {

// round(x / 255) in each 16-bit lane, as DivideBy255Rounded: for t = x + 128,
// (t + (t >> 8)) >> 8 equals (t * 257) >> 16 over the whole range, which is
// one high multiply.
__attribute__((target("sse2"))) inline __m128i DivideBy255Lanes(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Two pixels widened to 16-bit lanes.
__attribute__((target("sse2"))) inline __m128i BlendTwoPixels(__m128i dst, __m128i src, __m128i alpha,
                                                                bool scaleSource) {
  if (scaleSource) src = DivideBy255Lanes(_mm_mullo_epi16(src, alpha));
  // Spreads lane 3 of each four-lane half, the pixel's alpha, over that pixel's four lanes, so
  // every channel is weighted by its own pixel's inverse alpha.
  __m128i srcAlpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(Full), srcAlpha);
  // Lanes stay at most 510, and _mm_packus_epi16 later saturates them to 255 as the plain loop's
  // min does.
  return _mm_add_epi16(src, DivideBy255Lanes(_mm_mullo_epi16(dst, inverse)));
}

}  // namespace

// Four pixels at a time. Runs of fully transparent (all-zero) and, at full
// constant alpha, fully opaque source pixels are skipped or copied, which is
// what a window layer mostly holds; the results are the plain loop's bytes.
__attribute__((target("sse2"))) void BlendRowPremultipliedSse2(std::uint8_t* dst, const std::uint8_t* src,
                                                               int count, std::uint8_t alpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i constant = _mm_set1_epi16(alpha);
  const bool scaleSource = alpha != Full;
  int i = 0;
  for (; i + 4 <= count; i += 4, dst += 16, src += 16) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    // All sixteen source bytes are zero, so the four pixels are transparent and dst stays as it
    // is.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) == 0xFFFF) continue;
    // When all four alpha bytes are 255 and the constant is full, the inverse is zero and the
    // result is the source itself.
    if (!scaleSource && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), alphaMask)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
      continue;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    __m128i low = BlendTwoPixels(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), constant, scaleSource);
    __m128i high = BlendTwoPixels(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), constant, scaleSource);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(low, high));
  }
  // The 0 to 3 pixels past the last full group of four; dst and src already point at them.
  BlendRowPremultipliedPlain(dst, src, count - i, alpha);
}

void BlendRowPremultiplied(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint8_t alpha) {
  // A function-local static, evaluated on the first call only.
  static const bool sse2 = HasSse2();
  if (sse2) {
    BlendRowPremultipliedSse2(dst, src, count, alpha);
  } else {
    BlendRowPremultipliedPlain(dst, src, count, alpha);
  }
}

#else

bool HasSse2() { return false; }

void BlendRowPremultiplied(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint8_t alpha) {
  BlendRowPremultipliedPlain(dst, src, count, alpha);
}

#endif

void BlendRowStraight(std::uint8_t* dst24, const std::uint8_t* src32, int count, std::uint8_t alpha) {
  for (int i = 0; i < count; ++i, dst24 += 3, src32 += 4) {
    std::uint32_t weight = alpha * static_cast<std::uint32_t>(src32[AlphaByte]);
    // weight runs from 0 to 65025: 0 leaves dst untouched, and 65025 copies the first three source
    // bytes.
    if (weight == 0) continue;
    if (weight == FullSquared) {
      std::memcpy(dst24, src32, 3);
      continue;
    }
    for (int c = 0; c < 3; ++c) {
      // Truncating division, unlike the rounded premultiplied path. Constant 255 and pixel alpha
      // 128 give weight 32640, roughly half source and half destination.
      dst24[c] = static_cast<std::uint8_t>((weight * src32[c] + (FullSquared - weight) * dst24[c]) / FullSquared);
    }
  }
}

void PremultiplyRow(std::uint8_t* pixels, int count) {
  for (int i = 0; i < count; ++i, pixels += 4) {
    std::uint32_t alpha = pixels[AlphaByte];
    // Truncates and leaves the alpha byte unchanged; alpha 128 turns a channel of 255 into 32640 /
    // 255 = 128.
    for (int c = 0; c < 3; ++c) pixels[c] = static_cast<std::uint8_t>(alpha * pixels[c] / Full);
  }
}

}  // namespace pixel

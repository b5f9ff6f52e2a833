#include "graphics/PixelRows.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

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
  for (int c = 0; c < 4; ++c) s[c] = alpha == Full ? src[c] : DivideBy255Rounded(src[c] * alpha);
  std::uint32_t inverse = Full - s[AlphaByte];
  for (int c = 0; c < 4; ++c) {
    dst[c] = static_cast<std::uint8_t>(std::min(Full, s[c] + DivideBy255Rounded(dst[c] * inverse)));
  }
}

}  // namespace

void BlendRowPremultipliedPlain(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint8_t alpha) {
  for (int i = 0; i < count; ++i, dst += 4, src += 4) BlendPixelPremultiplied(dst, src, alpha);
}

void BlendRowPremultipliedConsumingPlain(std::uint8_t* dst, std::uint8_t* src, int count) {
  for (int i = 0; i < count; ++i, dst += 4, src += 4) {
    BlendPixelPremultiplied(dst, src, Full);
    std::memset(src, 0, 4);
  }
}

#ifdef TUNARA_X86

bool HasSse2() {
#ifdef __x86_64__
  return true;
#else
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

// Four premultiplied pixels over four: d * (255 - srcAlpha) in 16-bit lanes,
// rounded back to bytes, then the source added with unsigned saturation,
// which is the min(255, ...) of the plain loop.
__attribute__((target("sse2"))) inline __m128i OverFourPixels(__m128i dst, __m128i src) {
  const __m128i zero = _mm_setzero_si128();
  __m128i alpha = _mm_srli_epi32(src, 24);
  __m128i inverse = _mm_xor_si128(_mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)), _mm_set1_epi32(0x00FF00FF));
  __m128i low = DivideBy255Lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(inverse, inverse)));
  __m128i high = DivideBy255Lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(inverse, inverse)));
  return _mm_adds_epu8(_mm_packus_epi16(low, high), src);
}

// Every byte of four pixels times the constant alpha / 255, rounded.
__attribute__((target("sse2"))) inline __m128i ScaleFourPixels(__m128i src, __m128i constant) {
  const __m128i zero = _mm_setzero_si128();
  __m128i low = DivideBy255Lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), constant));
  __m128i high = DivideBy255Lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), constant));
  return _mm_packus_epi16(low, high);
}

// Four pixels at a time. Runs of fully transparent (all-zero) and, at full
// constant alpha, fully opaque source pixels are skipped or copied, which is
// what a window layer mostly holds; over a fully transparent destination,
// which is most of a layer the controls draw into, the source is the result
// (its own bytes plus nothing of the destination). ClearSource zeroes every
// source group it used, so the row is transparent black afterwards. The
// results are the plain loop's bytes. One loop per case, so the checks of
// the full-alpha loop stay minimal.
template <bool ScaleSource, bool ClearSource>
__attribute__((target("sse2"))) int BlendFourPixelGroups(
    std::uint8_t* dst, std::conditional_t<ClearSource, std::uint8_t*, const std::uint8_t*> src, int count,
    std::uint8_t alpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i constant = _mm_set1_epi16(alpha);
  constexpr int AllBytes = 0xFFFF;
  // The movemask bits of the four alpha bytes.
  constexpr int AlphaBits = 0x8888;
  int i = 0;
  for (; i + 4 <= count; i += 4, dst += 16, src += 16) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) == AllBytes) continue;
    if constexpr (ClearSource) _mm_storeu_si128(reinterpret_cast<__m128i*>(src), zero);
    if constexpr (ScaleSource) {
      s = ScaleFourPixels(s, constant);
    } else if ((_mm_movemask_epi8(_mm_cmpeq_epi8(s, alphaMask)) & AlphaBits) == AlphaBits) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
      continue;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(d, zero)) != AllBytes) s = OverFourPixels(d, s);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
  }
  return i;
}

}  // namespace

__attribute__((target("sse2"))) void BlendRowPremultipliedSse2(std::uint8_t* dst, const std::uint8_t* src,
                                                               int count, std::uint8_t alpha) {
  int done = alpha == Full ? BlendFourPixelGroups<false, false>(dst, src, count, alpha)
                           : BlendFourPixelGroups<true, false>(dst, src, count, alpha);
  BlendRowPremultipliedPlain(dst + done * 4, src + done * 4, count - done, alpha);
}

__attribute__((target("sse2"))) void BlendRowPremultipliedConsumingSse2(std::uint8_t* dst, std::uint8_t* src,
                                                                        int count) {
  int done = BlendFourPixelGroups<false, true>(dst, src, count, Full);
  BlendRowPremultipliedConsumingPlain(dst + done * 4, src + done * 4, count - done);
}

RowBlend PremultipliedRowBlend() {
  static const RowBlend chosen = HasSse2() ? &BlendRowPremultipliedSse2 : &BlendRowPremultipliedPlain;
  return chosen;
}

ConsumingRowBlend PremultipliedConsumingRowBlend() {
  static const ConsumingRowBlend chosen =
      HasSse2() ? &BlendRowPremultipliedConsumingSse2 : &BlendRowPremultipliedConsumingPlain;
  return chosen;
}

#else

bool HasSse2() { return false; }

RowBlend PremultipliedRowBlend() { return &BlendRowPremultipliedPlain; }

ConsumingRowBlend PremultipliedConsumingRowBlend() { return &BlendRowPremultipliedConsumingPlain; }

#endif

void BlendRowPremultiplied(std::uint8_t* dst, const std::uint8_t* src, int count, std::uint8_t alpha) {
  PremultipliedRowBlend()(dst, src, count, alpha);
}

void BlendRowPremultipliedConsuming(std::uint8_t* dst, std::uint8_t* src, int count) {
  PremultipliedConsumingRowBlend()(dst, src, count);
}

void BlendRowStraight(std::uint8_t* dst24, const std::uint8_t* src32, int count, std::uint8_t alpha) {
  for (int i = 0; i < count; ++i, dst24 += 3, src32 += 4) {
    std::uint32_t weight = alpha * static_cast<std::uint32_t>(src32[AlphaByte]);
    if (weight == 0) continue;
    if (weight == FullSquared) {
      std::memcpy(dst24, src32, 3);
      continue;
    }
    for (int c = 0; c < 3; ++c) {
      dst24[c] = static_cast<std::uint8_t>((weight * src32[c] + (FullSquared - weight) * dst24[c]) / FullSquared);
    }
  }
}

void PremultiplyRow(std::uint8_t* pixels, int count) {
  for (int i = 0; i < count; ++i, pixels += 4) {
    std::uint32_t alpha = pixels[AlphaByte];
    for (int c = 0; c < 3; ++c) pixels[c] = static_cast<std::uint8_t>(alpha * pixels[c] / Full);
  }
}

}  // namespace pixel

// Our compositing, decoding and glow against reference libraries. Compare
// the pairs' times: ours / reference is the ratio that matters (1.0 or less
// is as fast as the reference).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>

#include "graphics/RandomImage.h"
#include "graphics/ReferencePng.h"
#include "gui/Painter/TextPainter.h"
#include "graphics/Image.h"
#include "graphics/PixelRows.h"
#include "imagehelper/PngDecoder.h"

namespace {

using testing_images::FillPremultiplied;
using testing_images::FillRandom;

// The layers the program blends: a whole window (780 x 620) and a control
// (120 x 32); random alpha everywhere, or like a real window layer with a
// quarter of its pixels transparent and most of the rest opaque.
enum Layer { RandomAlpha, WindowLike };
// Width and height of a benchmarked layer in pixels: a window pass covers 780 x 620 = 483,600
// pixels, a control pass 120 x 32 = 3,840.
struct Size {
  int width, height;
};
constexpr Size Window{780, 620}, Control{120, 32};

// Both kinds use seed 1, so they differ only in the last two arguments: 0 and 0 for random alpha,
// 25 and 65 for the window-like layer.
void FillLayer(TBitmap& layer, Layer kind) {
  if (kind == RandomAlpha) {
    FillPremultiplied(layer, 1, 0, 0);
  } else {
    FillPremultiplied(layer, 1, 25, 65);
  }
}

// The target is not restored between iterations, so each pass blends over the previous pass's
// result. With plain set, the plain row loop runs row by row at full opacity 255; otherwise the
// whole layer goes through AlphaBlendImage, the path the program's compositing calls.
void OurBlend(benchmark::State& state, Size size, Layer kind, bool plain) {
  TBitmap layer(size.width, size.height), target(size.width, size.height);
  FillLayer(layer, kind);
  FillRandom(target, 2);
  for (auto _ : state) {
    if (plain) {
      for (int y = 0; y < size.height; ++y) {
        pixel::BlendRowPremultipliedPlain(target.ScanLine(y), layer.ScanLine(y), size.width, 255);
      }
    } else {
      AlphaBlendImage(target, TRect{0, 0, size.width, size.height}, layer, TPoint{0, 0});
    }
    // Touching the target's first row keeps the compiler from dropping the blend as unused.
    benchmark::DoNotOptimize(target.ScanLine(0));
  }
  // Items are pixels, so the reported rate is pixels per second and the window and control cases
  // can be compared.
  state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

// The pixman images wrap the bitmaps' own pixel memory, with each bitmap's stride, so the bitmaps'
// rows must lie in one block starting at ScanLine(0). The a8r8g8b8 format with OVER is pixman's
// premultiplied blend, the reference for OurBlend with the same size and layer.
void PixmanBlend(benchmark::State& state, Size size, Layer kind) {
  TBitmap layer(size.width, size.height), target(size.width, size.height);
  FillLayer(layer, kind);
  FillRandom(target, 2);
  pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, size.width, size.height,
                                                    reinterpret_cast<std::uint32_t*>(layer.ScanLine(0)), layer.Stride());
  pixman_image_t* dest = pixman_image_create_bits(PIXMAN_a8r8g8b8, size.width, size.height,
                                                  reinterpret_cast<std::uint32_t*>(target.ScanLine(0)), target.Stride());
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, dest, 0, 0, 0, 0, 0, 0, size.width, size.height);
    benchmark::DoNotOptimize(target.ScanLine(0));
  }
  // Only the pixman images are released; the pixels stay owned by the two TBitmaps, which outlive
  // them.
  pixman_image_unref(source);
  pixman_image_unref(dest);
  state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

void StraightBlend(benchmark::State& state) {
  // A 32-bit source onto a 24-bit target, at window size only.
  TBitmap source(Window.width, Window.height), target(Window.width, Window.height, pf24bit);
  FillRandom(source, 3);
  FillRandom(target, 4);
  for (auto _ : state) {
    BlendStraight(target, TRect{0, 0, Window.width, Window.height}, source, TPoint{0, 0});
    benchmark::DoNotOptimize(target.ScanLine(0));
  }
  state.SetItemsProcessed(state.iterations() * Window.width * Window.height);
}

// A window-sized skin picture: smooth shading with soft translucent edges,
// which compresses as real skin pictures do.
std::vector<std::uint8_t> WindowPng() {
  TBitmap picture(Window.width, Window.height);
  for (int y = 0; y < Window.height; ++y) {
    std::uint8_t* p = picture.ScanLine(y);
    for (int x = 0; x < Window.width; ++x, p += 4) {
      // The distance to the nearest border sets the alpha: 0 on the border, 32 one pixel in, and
      // capped at 255 from 8 pixels in (8 * 32 = 256).
      int edge = std::min({x, y, Window.width - 1 - x, Window.height - 1 - y});
      // The first two channels ramp across and down; at x = 390 the first is 390 * 255 / 780 =
      // 127.
      p[0] = static_cast<std::uint8_t>(x * 255 / Window.width);
      p[1] = static_cast<std::uint8_t>(y * 255 / Window.height);
      p[2] = static_cast<std::uint8_t>((x ^ y) & 0x1F);
      p[3] = static_cast<std::uint8_t>(std::min(255, edge * 32));
    }
  }
  // Encoded once by the reference encoder, so both decoders read the same file.
  return reference_png::EncodeImage(picture);
}

void OurDecode(benchmark::State& state) {
  std::vector<std::uint8_t> file = WindowPng();
  TBitmap image;
  // The same image is decoded into at every iteration, so only the first may change its size.
  for (auto _ : state) benchmark::DoNotOptimize(DecodePng(file.data(), file.size(), image));
  state.SetItemsProcessed(state.iterations() * Window.width * Window.height);
}

void LibpngDecode(benchmark::State& state) {
  std::vector<std::uint8_t> file = WindowPng();
  TBitmap image;
  for (auto _ : state) benchmark::DoNotOptimize(reference_png::Decode(file, image));
  state.SetItemsProcessed(state.iterations() * Window.width * Window.height);
}

// The glow of a 200 x 30 caption at radius 3: a row of glyph blocks.
void GlowPass(benchmark::State& state) {
  TBitmap caption(200, 30), mask(200, 30);
  // Glyph rows 5 to 24 and columns 3 to 196: 9 white pixels then 3 black in every 12, setting only
  // the first three bytes of each pixel.
  for (int y = 5; y < 25; ++y) {
    std::uint8_t* p = caption.ScanLine(y);
    for (int x = 3; x < 197; ++x) std::memset(p + x * 4, x % 12 < 9 ? 255 : 0, 3);
  }
  TRadiateTextPainter painter;
  painter.SetRadius(3);
  for (auto _ : state) {
    // Each pass starts from a fresh copy of the caption, so every iteration sees the same input.
    mask.Assign(caption);
    painter.GlowPass(mask, true, 0xBFFFFF);
    benchmark::DoNotOptimize(mask.ScanLine(0));
  }
  state.SetItemsProcessed(state.iterations() * 200 * 30);
}

// Each OurBlend case is followed by the pixman case of the same size and layer; the plain loop
// case has no pixman partner and compares with the first OurBlend case.
BENCHMARK_CAPTURE(OurBlend, window_random_alpha, Window, RandomAlpha, false);
BENCHMARK_CAPTURE(PixmanBlend, window_random_alpha, Window, RandomAlpha);
BENCHMARK_CAPTURE(OurBlend, window_like_layer, Window, WindowLike, false);
BENCHMARK_CAPTURE(PixmanBlend, window_like_layer, Window, WindowLike);
BENCHMARK_CAPTURE(OurBlend, control_random_alpha, Control, RandomAlpha, false);
BENCHMARK_CAPTURE(PixmanBlend, control_random_alpha, Control, RandomAlpha);
BENCHMARK_CAPTURE(OurBlend, control_like_layer, Control, WindowLike, false);
BENCHMARK_CAPTURE(PixmanBlend, control_like_layer, Control, WindowLike);
BENCHMARK_CAPTURE(OurBlend, plain_loop_window_random_alpha, Window, RandomAlpha, true);
BENCHMARK(StraightBlend);
BENCHMARK(OurDecode);
// Decodes the same file as OurDecode, the pair for the decoding ratio.
BENCHMARK(LibpngDecode);
BENCHMARK(GlowPass);

}  // namespace

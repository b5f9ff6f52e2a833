// The 32-bit build's blend loops timed under Wine, where Google Benchmark and
// pixman are not built: the SSE2 loop against the plain one on the two window
// layers, as milliseconds per 780 x 620 frame. Compare the SSE2 / plain ratio
// with the native benchmark's to see that its figures hold for the product.
#include <chrono>
#include <cstdio>

#include "graphics/RandomImage.h"
#include "graphics/PixelRows.h"

namespace {

constexpr int Width = 780, Height = 620, Frames = 200;

double MillisecondsPerFrame(pixel::RowBlend blend, const TBitmap& layer, TBitmap& target) {
  auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < Frames; ++frame) {
    for (int y = 0; y < Height; ++y) blend(target.ScanLine(y), layer.ScanLine(y), Width, 255);
  }
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / Frames;
}

}  // namespace

int main() {
  std::printf("SSE2 chosen: %s\n", pixel::HasSse2() ? "yes" : "no");
  for (int transparentShare : {0, 25}) {
    TBitmap layer(Width, Height), target(Width, Height);
    testing_images::FillPremultiplied(layer, 1, transparentShare, transparentShare ? 65 : 0);
    testing_images::FillRandom(target, 2);
    double plain = MillisecondsPerFrame(&pixel::BlendRowPremultipliedPlain, layer, target);
    double sse2 = MillisecondsPerFrame(pixel::PremultipliedRowBlend(), layer, target);
    std::printf("%-18s plain %.3f ms, chosen %.3f ms, ratio %.2f\n",
                transparentShare ? "window-like layer" : "random alpha", plain, sse2, sse2 / plain);
  }
  return 0;
}

// The caption glow and the decoding of the skin's pictures, timed where
// Google Benchmark is not built: under Wine for the 32-bit build. The same
// source makes three programs that differ only in how they are built:
// glow_decode_timing in the Win32 tree (the SSE2 baseline),
// glow_decode_timing_x87 there (x87 floating point without SSE, as the
// 32-bit build was before) and glow_decode_timing in the benchmark tree
// (x86-64). scripts/glow-decode-timings runs them in turn and prints the
// ratios.
//
// Usage: glow_decode_timing SKIN_FOLDER. Prints one line per case,
// "name: median ms", each the median over repetitions of a batch.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "MedianTiming.h"
#include "framework/Bitmap.h"
#include "gui/Painter/TextPainter.h"
#include "imagehelper/PngDecoder.h"

namespace {

constexpr int Repetitions = 21;
// Each repetition runs its case for about this long, so the clock's grain
// and a stray interruption weigh little.
constexpr double BatchMilliseconds = 25;

double MedianMilliseconds(const std::function<void()>& run) {
  return ::MedianMilliseconds(run, Repetitions, BatchMilliseconds);
}

void Report(const char* name, double milliseconds) { ReportMilliseconds(name, milliseconds); }

// A caption's glyph mask: white blocks of glyph width on black, in lines of
// text inset by the radius, as the painter hands it to the glow pass.
void FillCaption(TBitmap& caption, int lineHeight, int radius) {
  for (int y = radius; y < caption.Height() - radius; ++y) {
    if ((y - radius) % lineHeight < 2) continue;  // the gap between lines
    std::uint8_t* p = caption.ScanLine(y);
    for (int x = radius; x < caption.Width() - radius; ++x) std::memset(p + x * 4, x % 12 < 9 ? 255 : 0, 3);
  }
}

// The glow of a caption at the labels' default radius 3.
void TimeGlow(const char* name, int width, int height, int lineHeight) {
  constexpr int Radius = 3;
  TBitmap caption(width, height), mask(width, height);
  FillCaption(caption, lineHeight, Radius);
  TRadiateTextPainter painter;
  painter.SetRadius(Radius);
  painter.SetOpacity(192);
  Report(name, MedianMilliseconds([&] {
           mask.Assign(caption);
           painter.GlowPass(mask, true, clBlack);
         }));
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: glow_decode_timing SKIN_FOLDER\n");
    return 2;
  }
  const std::filesystem::path skin = argv[1];
  std::vector<std::vector<std::uint8_t>> pictures;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(skin)) {
    if (entry.path().extension() == ".png") pictures.push_back(ReadFile(entry.path()));
  }
  const std::vector<std::uint8_t> backdrop = ReadFile(skin / "BG.png");
  TBitmap image;
  if (pictures.empty() || !DecodePng(backdrop.data(), backdrop.size(), image)) {
    std::fprintf(stderr, "no skin in %s\n", argv[1]);
    return 1;
  }

  TimeGlow("glow of a 200 x 30 caption", 200, 30, 24);
  TimeGlow("glow of a 560 x 46 two-line description", 560, 46, 20);
  Report("decoding BG.png", MedianMilliseconds([&] { DecodePng(backdrop.data(), backdrop.size(), image); }));
  char everything[64];
  std::snprintf(everything, sizeof everything, "decoding all %zu skin pictures", pictures.size());
  Report(everything, MedianMilliseconds([&] {
           for (const auto& picture : pictures) DecodePng(picture.data(), picture.size(), image);
         }));
  return 0;
}

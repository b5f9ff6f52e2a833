// Simulated GDI bitmap objects: a test (or a simulated DLL) creates one from
// pixels and gets its handle; deleted handles are invalid afterwards, as in GDI.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/Bitmaps.h"

namespace sim {

class SimBitmaps final : public platform::Bitmaps {
 public:
  // `pixels` are width * height 32-bit pixels, top-down; bitsPerPixel is what
  // the object reports.
  HBitmap AddBitmap(int width, int height, std::vector<std::uint8_t> pixels, int bitsPerPixel = 32);
  int LiveCount() const { return static_cast<int>(bitmaps_.size()); }

  bool BitmapSize(HBitmap bitmap, int& width, int& height, int& bitsPerPixel) override;
  int ReadBitmapPixels(HBitmap bitmap, int width, int height, std::uint8_t* pixels) override;
  HBitmap MakeBitmap(int width, int height, int bitsPerPixel, const std::uint8_t* rows, int stride) override;
  bool ReleaseBitmap(HBitmap bitmap) override;

 private:
  struct Bitmap {
    int width;
    int height;
    int bitsPerPixel;
    std::vector<std::uint8_t> pixels;
  };
  std::map<HBitmap, Bitmap> bitmaps_;
  std::uintptr_t nextHandle_ = 0x1000;
};

}  // namespace sim

#include "sim/SimBitmaps.h"

#include <algorithm>
#include <cstring>

namespace sim {

HBitmap SimBitmaps::AddBitmap(int width, int height, std::vector<std::uint8_t> pixels, int bitsPerPixel) {
  HBitmap handle = static_cast<HBitmap>(nextHandle_);
  nextHandle_ += 4;
  pixels.resize(static_cast<std::size_t>(width) * height * 4);
  bitmaps_[handle] = Bitmap{width, height, bitsPerPixel, std::move(pixels)};
  return handle;
}

bool SimBitmaps::BitmapSize(HBitmap bitmap, int& width, int& height, int& bitsPerPixel) {
  auto found = bitmaps_.find(bitmap);
  if (found == bitmaps_.end()) return false;
  width = found->second.width;
  height = found->second.height;
  bitsPerPixel = found->second.bitsPerPixel;
  return true;
}

int SimBitmaps::ReadBitmapPixels(HBitmap bitmap, int width, int height, std::uint8_t* pixels) {
  auto found = bitmaps_.find(bitmap);
  if (found == bitmaps_.end() || width != found->second.width) return 0;
  int rows = std::min(height, found->second.height);
  std::memcpy(pixels, found->second.pixels.data(), static_cast<std::size_t>(rows) * width * 4);
  return rows;
}

bool SimBitmaps::ReleaseBitmap(HBitmap bitmap) { return bitmaps_.erase(bitmap) == 1; }

}  // namespace sim

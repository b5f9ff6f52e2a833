/*
 * Simulates GDI bitmap objects as a map from handles to pixel stores. Handles come from a counter
 * that starts at 0x1000 and steps by 4. Pixels are always kept as top-down 32-bit rows, whatever
 * depth the bitmap reports. MakeBitmap widens 24-bit input to that layout and then registers it
 * through AddBitmap.
 */
#include "sim/SimBitmaps.h"

#include <algorithm>
#include <cstring>

namespace sim {

HBitmap SimBitmaps::AddBitmap(int width, int height, std::vector<std::uint8_t> pixels, int bitsPerPixel) {
  HBitmap handle = static_cast<HBitmap>(nextHandle_);
  nextHandle_ += 4;
  // The buffer is padded with zeros or cut to exactly width * height four-byte pixels, so reads
  // never run past it.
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
  // The width must match exactly, while the height may differ; the result is the number of rows
  // copied, the smaller of the two heights, and 0 for an unknown handle or a wrong width.
  if (found == bitmaps_.end() || width != found->second.width) return 0;
  int rows = std::min(height, found->second.height);
  std::memcpy(pixels, found->second.pixels.data(), static_cast<std::size_t>(rows) * width * 4);
  return rows;
}

HBitmap SimBitmaps::MakeBitmap(int width, int height, int bitsPerPixel, const std::uint8_t* rows, int stride) {
  // A non-positive size or any depth other than 24 or 32 gives a null handle.
  if (width <= 0 || height <= 0 || (bitsPerPixel != 24 && bitsPerPixel != 32)) return HBitmap::Null;
  // Kept as GetDIBits reads any bitmap back at 32 bits: a 24-bit pixel's fourth byte is 0.
  int bytes = bitsPerPixel / 8;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    // The stride lets source rows carry padding; three 24-bit pixels take 9 bytes but may sit in
    // 12-byte rows.
    const std::uint8_t* from = rows + static_cast<std::size_t>(y) * stride;
    std::uint8_t* to = &pixels[static_cast<std::size_t>(y) * width * 4];
    for (int x = 0; x < width; ++x, from += bytes, to += 4) std::memcpy(to, from, bytes);
  }
  return AddBitmap(width, height, std::move(pixels), bitsPerPixel);
}

// The result is true only if the handle was live, so a second release of the same handle fails.
bool SimBitmaps::ReleaseBitmap(HBitmap bitmap) { return bitmaps_.erase(bitmap) == 1; }

}  // namespace sim

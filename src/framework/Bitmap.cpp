/*
 * Keeps the pixels in one vector of stride × height bytes. The stride is worked out again whenever
 * the width or format changes. Whenever the size can change, the canvas clip is reset to the new
 * bounds.
 */
#include "framework/Bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/Assert.h"
#include "platform/Machine.h"

namespace {
constexpr std::uint8_t Opaque = 255;
}

TBitmap::TBitmap() : canvas_(*this) {}

TBitmap::TBitmap(int width, int height, TPixelFormat format) : format_(format), canvas_(*this) {
  SetSize(width, height);
}

int TBitmap::StrideFor(int width, TPixelFormat format) {
  int bytes = width * (format == pf32bit ? 4 : 3);
  // Rounds up to a multiple of four: a width of 5 at 24 bits is 15 bytes, and (15 + 3) & ~3 = 16.
  return (bytes + 3) & ~3;
}

void TBitmap::SetSize(int width, int height) {
  ASSERT(width >= 0 && height >= 0);
  width_ = width;
  height_ = height;
  stride_ = StrideFor(width, format_);
  pixels_.assign(static_cast<std::size_t>(stride_) * height, 0);
  knownClear_ = true;
  canvas_.ResetClip();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  // A new buffer is built because the strides differ; rows are read in the old layout before
  // format_ changes.
  int newStride = StrideFor(width_, format);
  std::vector<std::uint8_t> converted(static_cast<std::size_t>(newStride) * height_, 0);
  int fromBytes = BytesPerPixel();
  int toBytes = format == pf32bit ? 4 : 3;
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* from = ScanLine(y);
    std::uint8_t* to = converted.data() + static_cast<std::size_t>(y) * newStride;
    for (int x = 0; x < width_; ++x, from += fromBytes, to += toBytes) {
      // Blue, green and red are copied as they are; going from 32 to 24 bits leaves the alpha
      // behind.
      std::memcpy(to, from, 3);
      if (toBytes == 4) to[3] = Opaque;
    }
  }
  format_ = format;
  stride_ = newStride;
  pixels_ = std::move(converted);
  // Every 32-bit pixel now has alpha 255, so the result is clear only when it holds no pixels.
  if (format == pf32bit) knownClear_ = Empty();
}

void TBitmap::Assign(const TBitmap& other) {
  if (&other == this) return;
  width_ = other.width_;
  height_ = other.height_;
  format_ = other.format_;
  stride_ = other.stride_;
  pixels_ = other.pixels_;
  knownClear_ = other.knownClear_;
  // The size may have changed, so the clip is brought back to the whole bitmap.
  canvas_.ResetClip();
}

HBitmap TBitmap::Handle() {
  // The previous handle is released first, so the bitmap holds at most one at a time.
  handle_.Reset();
  if (Empty()) return HBitmap::Null;
  // The port is remembered so that the deleter releases the handle through the same port that made
  // it.
  handleMaker_ = &platform::TheMachine().bitmaps();
  handle_.Receive() = handleMaker_->MakeBitmap(width_, height_, BytesPerPixel() * 8, pixels_.data(), stride_);
  return handle_.Get();
}

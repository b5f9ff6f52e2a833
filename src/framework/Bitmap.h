// An image in memory: width, height and 24- or 32-bit pixels in
// blue-green-red(-alpha) byte order, stored top-down with every row padded to
// four bytes as in a Windows DIB, so rows can be handed to GDI as they are.
// The bitmap owns its pixels and its canvas; it is neither copied nor moved
// because its canvas refers to it (use Assign to copy pixels). For calls that
// take a system bitmap, Handle makes one holding a copy of the pixels; the
// bitmap owns that handle until the next Handle call or its own end.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Canvas.h"
#include "platform/Bitmaps.h"
#include "platform/HandleOwner.h"

enum TPixelFormat { pf24bit, pf32bit };

class TBitmap {
 public:
  TBitmap();
  TBitmap(int width, int height, TPixelFormat format = pf32bit);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  TPixelFormat PixelFormat() const { return format_; }
  int BytesPerPixel() const { return format_ == pf32bit ? 4 : 3; }
  // Bytes from one row to the next.
  int Stride() const { return stride_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Resizing keeps nothing: the new pixels are zero (black, transparent).
  void SetSize(int width, int height);
  // True when every pixel is zero for certain: from SetSize (or an Assign of
  // such a bitmap) until a row is next handed out for writing. A blend can
  // then leave out a picture that only gives a control its size.
  bool KnownClear() const { return knownClear_; }
  // Converts the pixels: 24 to 32 bits makes them opaque; 32 to 24 drops alpha.
  void SetPixelFormat(TPixelFormat format);
  // Takes size, format and pixels of `other`.
  void Assign(const TBitmap& other);

  // Hands the row out for writing, so the bitmap is no longer known clear.
  std::uint8_t* ScanLine(int row) {
    knownClear_ = false;
    return pixels_.data() + static_cast<std::size_t>(row) * stride_;
  }
  const std::uint8_t* ScanLine(int row) const {
    return pixels_.data() + static_cast<std::size_t>(row) * stride_;
  }

  TCanvas& Canvas() { return canvas_; }

  // A system bitmap of this format with the pixels as they are now;
  // HBitmap::Null for an empty bitmap or when the system refuses.
  HBitmap Handle();

 private:
  static int StrideFor(int width, TPixelFormat format);

  int width_ = 0;
  int height_ = 0;
  TPixelFormat format_ = pf32bit;
  int stride_ = 0;
  std::vector<std::uint8_t> pixels_;
  bool knownClear_ = true;
  TCanvas canvas_;
  // The port that made the handle, which must delete it again.
  platform::Bitmaps* handleMaker_ = nullptr;
  platform::HandleOwner<HBitmap, HBitmap::Null> handle_{
      [this](HBitmap bitmap) { handleMaker_->ReleaseBitmap(bitmap); }};
};

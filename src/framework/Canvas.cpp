/*
 * Draws straight into its bitmap's pixel rows. Each operation moves its logical rectangle by the
 * viewport origin, cuts it to the clip and walks the remaining rows through ScanLine, which also
 * clears the bitmap's known-clear flag. Copies between formats add opaque alpha going from 24 to
 * 32 bits and drop it going from 32 to 24.
 */
#include "framework/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/Bitmap.h"

namespace {
constexpr std::uint8_t Opaque = 255;
}

void TCanvas::SetClipRect(const TRect& clip) {
  // Cutting the clip to the bitmap's bounds keeps every row loop inside the pixel buffer.
  clip_ = RectIntersection(clip, TRect{0, 0, surface_.Width(), surface_.Height()});
}

void TCanvas::ResetClip() { clip_ = TRect{0, 0, surface_.Width(), surface_.Height()}; }

TRect TCanvas::DeviceRect(const TRect& logical) const {
  return RectIntersection(RectOffset(logical, origin_.X, origin_.Y), clip_);
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& source, TPoint sourcePos) {
  // Copying within one bitmap may overlap, which BitBlt handles; copy the
  // source away first.
  if (&source == &surface_) {
    TBitmap copy;
    copy.Assign(source);
    CopyRect(dest, copy, sourcePos);
    return;
  }
  TRect device = RectOffset(dest, origin_.X, origin_.Y);
  // Source pixels outside the source bitmap are not copied, as BitBlt leaves
  // the destination alone where its source is clipped away.
  TRect sourceBounds = RectOffset(TRect{0, 0, source.Width(), source.Height()}, device.Left - sourcePos.X,
                                  device.Top - sourcePos.Y);
  // With dest (10,10)-(50,50), origin (0,0), a 20×20 source and sourcePos (5,5), sourceBounds is
  // (5,5)-(25,25), so target is (10,10)-(25,25): 15×15 pixels taken from source (5,5).
  TRect target = RectIntersection(RectIntersection(device, clip_), sourceBounds);
  if (target.IsEmpty()) return;
  int fromBytes = source.BytesPerPixel();
  int toBytes = surface_.BytesPerPixel();
  for (int y = target.Top; y < target.Bottom; ++y) {
    const std::uint8_t* from =
        source.ScanLine(y - device.Top + sourcePos.Y) + (target.Left - device.Left + sourcePos.X) * fromBytes;
    std::uint8_t* to = surface_.ScanLine(y) + target.Left * toBytes;
    // When the formats match, a whole row is copied in one call.
    if (fromBytes == toBytes) {
      std::memcpy(to, from, static_cast<std::size_t>(target.Width()) * toBytes);
      continue;
    }
    for (int x = target.Left; x < target.Right; ++x, from += fromBytes, to += toBytes) {
      std::memcpy(to, from, 3);
      if (toBytes == 4) to[3] = Opaque;
    }
  }
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& source) {
  if (&source == &surface_) {
    TBitmap copy;
    copy.Assign(source);
    StretchDraw(dest, copy);
    return;
  }
  // An empty destination is left out here because its width and height are divisors below.
  if (dest.IsEmpty() || source.Empty()) return;
  TRect device = RectOffset(dest, origin_.X, origin_.Y);
  TRect target = RectIntersection(device, clip_);
  int fromBytes = source.BytesPerPixel();
  int toBytes = surface_.BytesPerPixel();
  for (int y = target.Top; y < target.Bottom; ++y) {
    const std::uint8_t* row =
        source.ScanLine(static_cast<int>(std::int64_t{y - device.Top} * source.Height() / device.Height()));
    std::uint8_t* to = surface_.ScanLine(y) + target.Left * toBytes;
    for (int x = target.Left; x < target.Right; ++x, to += toBytes) {
      const std::uint8_t* from =
          row + static_cast<int>(std::int64_t{x - device.Left} * source.Width() / device.Width()) * fromBytes;
      // Three bytes when the formats differ, otherwise all of them, so a 32-to-32 copy keeps the
      // source's alpha.
      std::memcpy(to, from, std::min(fromBytes, toBytes));
      // This applies only when a 24-bit source lands on a 32-bit surface.
      if (toBytes > fromBytes) to[3] = Opaque;
    }
  }
}

void TCanvas::FillRect(const TRect& rect, TColor color) {
  TRect target = DeviceRect(rect);
  int bytes = surface_.BytesPerPixel();
  // The bytes are laid out blue first to match the pixel order; a 24-bit surface takes only the
  // first three, so the alpha is written only on 32 bits.
  const std::uint8_t pixel[4] = {ColorBlue(color), ColorGreen(color), ColorRed(color), Opaque};
  for (int y = target.Top; y < target.Bottom; ++y) {
    std::uint8_t* to = surface_.ScanLine(y) + target.Left * bytes;
    for (int x = target.Left; x < target.Right; ++x, to += bytes) std::memcpy(to, pixel, bytes);
  }
}

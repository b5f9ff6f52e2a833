// The drawing surface of a bitmap. Drawing uses logical coordinates: the
// viewport origin is added to reach the bitmap's pixels, and nothing is drawn
// outside the clip rectangle, which is kept in pixel (device) coordinates as a
// Windows clip region is. The canvas belongs to its bitmap.
#pragma once

#include "framework/Font.h"
#include "framework/Rect.h"

class TBitmap;

class TCanvas {
 public:
  explicit TCanvas(TBitmap& surface) : surface_(surface) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TBitmap& Surface() { return surface_; }

  TPoint ViewportOrigin() const { return origin_; }
  void SetViewportOrigin(TPoint origin) { origin_ = origin; }

  // Device coordinates; always within the bitmap.
  TRect ClipRect() const { return clip_; }
  void SetClipRect(const TRect& clip);
  // The whole bitmap.
  void ResetClip();

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

  // A logical rectangle as the pixels it may touch: moved by the origin and
  // cut to the clip rectangle.
  TRect DeviceRect(const TRect& logical) const;

  // Opaque copy of source pixels from `sourcePos` into the logical rectangle,
  // converting between 24 and 32 bits (24-bit pixels become opaque).
  void CopyRect(const TRect& dest, const TBitmap& source, TPoint sourcePos);
  // Opaque copy of the whole source scaled to the logical rectangle, each
  // pixel taken from the nearest source pixel (StretchBlt's COLORONCOLOR),
  // converting formats as CopyRect does.
  void StretchDraw(const TRect& dest, const TBitmap& source);
  // Fills the logical rectangle with an opaque colour.
  void FillRect(const TRect& rect, TColor color);

 private:
  TBitmap& surface_;
  TPoint origin_;
  TRect clip_;
  TFont font_;
};

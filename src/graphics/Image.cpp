/*
 * Compositing on top of bitmaps and canvases. Every blend first checks that the layer is 32-bit,
 * then uses ClipBlendArea so that neither bitmap is addressed outside its bounds. It then walks
 * the clipped rows and hands each row to a pixel:: row loop. A 24-bit target row is widened to
 * four bytes per pixel, blended, and narrowed back. Canvas blends either write straight into the
 * canvas's own bitmap inside its clip, or go through a scratch bitmap: GrabCanvasRect copies the
 * canvas area into it, the bitmap blend runs on it, and CopyImageRect puts the result back.
 */
#include "graphics/Image.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/PixelRows.h"
#include "platform/Assert.h"

namespace {

// The checks keep the framework's wording, which names the parameter.
void RequireFormat32(const TBitmap& image, const char* check) {
  if (image.PixelFormat() != pf32bit) throw AssertionFailure(check, __FILE__, __LINE__);
}

// GDI has no 24-bit blend target of its own either: it widens, blends, narrows.
void BlendRowInto24(std::uint8_t* dst24, const std::uint8_t* src32, int count, std::uint8_t alpha) {
  // Each widened pixel starts fully opaque, and only its first three bytes are copied in and back
  // out, so the 24-bit row never sees the alpha byte.
  std::vector<std::uint8_t> wide(static_cast<std::size_t>(count) * 4, FullAlpha);
  for (int x = 0; x < count; ++x) std::memcpy(&wide[x * 4], dst24 + x * 3, 3);
  pixel::BlendRowPremultiplied(wide.data(), src32, count, alpha);
  for (int x = 0; x < count; ++x) std::memcpy(dst24 + x * 3, &wide[x * 4], 3);
}

}  // namespace

BlendArea ClipBlendArea(BlendArea area, int targetWidth, int targetHeight, int sourceWidth, int sourceHeight) {
  TRect& d = area.dest;
  TPoint& s = area.source;
  // Example: dest.Left -3 with source.X 5 becomes Left 0 with source.X 8, so the pixel that lands
  // at x = 0 is the source pixel at 8, as before the clip.
  if (d.Left < 0) {
    s.X -= d.Left;
    d.Left = 0;
  }
  if (d.Top < 0) {
    s.Y -= d.Top;
    d.Top = 0;
  }
  if (s.X < 0) {
    d.Left -= s.X;
    s.X = 0;
  }
  if (s.Y < 0) {
    d.Top -= s.Y;
    s.Y = 0;
  }
  // With a target 100 wide and a source 10 wide read from X 8, Right becomes at most 0 + 2. It can
  // end up at or left of Left, which the callers' IsEmpty checks catch.
  d.Right = std::min({d.Right, targetWidth, d.Left + (sourceWidth - s.X)});
  d.Bottom = std::min({d.Bottom, targetHeight, d.Top + (sourceHeight - s.Y)});
  return area;
}

void AlphaBlendImage(TBitmap& target, const TRect& dest, const TBitmap& layer, TPoint source, std::uint8_t alpha) {
  RequireFormat32(layer, "layer->PixelFormat == pf32bit");
  // Transparent black over anything leaves it as it was; a panel's
  // window-sized picture, there only to size it, is such a layer.
  if (layer.KnownClear()) return;
  BlendArea area = ClipBlendArea({dest, source}, target.Width(), target.Height(), layer.Width(), layer.Height());
  if (area.dest.IsEmpty()) return;
  int bytes = target.BytesPerPixel();
  // The chosen row routine is fetched once, not once per row.
  pixel::RowBlend blendRow = pixel::PremultipliedRowBlend();
  for (int y = area.dest.Top; y < area.dest.Bottom; ++y) {
    std::uint8_t* dst = target.ScanLine(y) + area.dest.Left * bytes;
    // The source row keeps the same offset from the destination row that the clipped area fixes.
    const std::uint8_t* src = layer.ScanLine(y - area.dest.Top + area.source.Y) + area.source.X * 4;
    if (bytes == 4) {
      blendRow(dst, src, area.dest.Width(), alpha);
    } else {
      BlendRowInto24(dst, src, area.dest.Width(), alpha);
    }
  }
}

void AlphaBlendImageConsuming(TBitmap& target, TBitmap& layer) {
  RequireFormat32(layer, "layer->PixelFormat == pf32bit");
  // Both bitmaps must have the same size, because nothing is clipped here.
  ASSERT(target.Width() == layer.Width() && target.Height() == layer.Height());
  const int width = layer.Width();
  pixel::ConsumingRowBlend blendRow = pixel::PremultipliedConsumingRowBlend();
  for (int y = 0; y < layer.Height(); ++y) {
    if (target.PixelFormat() == pf32bit) {
      blendRow(target.ScanLine(y), layer.ScanLine(y), width);
    } else {
      // The 24-bit path has no consuming row blend, so the layer row is cleared afterwards to give
      // the same transparent-black result.
      BlendRowInto24(target.ScanLine(y), layer.ScanLine(y), width, FullAlpha);
      std::memset(layer.ScanLine(y), 0, static_cast<std::size_t>(width) * 4);
    }
  }
}

void BlendStraight(TBitmap& target, const TRect& dest, const TBitmap& src, TPoint source, std::uint8_t alpha) {
  RequireFormat32(src, "src->PixelFormat == pf32bit");
  // The target is converted before clipping, and the clip uses its size after the conversion.
  target.SetPixelFormat(pf24bit);
  BlendArea area = ClipBlendArea({dest, source}, target.Width(), target.Height(), src.Width(), src.Height());
  if (area.dest.IsEmpty()) return;
  for (int y = area.dest.Top; y < area.dest.Bottom; ++y) {
    pixel::BlendRowStraight(target.ScanLine(y) + area.dest.Left * 3,
                            src.ScanLine(y - area.dest.Top + area.source.Y) + area.source.X * 4,
                            area.dest.Width(), alpha);
  }
}

namespace {

void BlendThroughScratch(TCanvas& canvas, const TRect& dest, TPixelFormat scratchFormat,
                         void (*blend)(TBitmap&, const TRect&, const TBitmap&, TPoint, std::uint8_t),
                         const TBitmap& layer, TPoint source, std::uint8_t alpha) {
  if (dest.IsEmpty()) return;
  // The scratch bitmap starts at 0×0; GrabCanvasRect gives it the rectangle's size.
  TBitmap scratch(0, 0, scratchFormat);
  GrabCanvasRect(canvas, dest, scratch);
  // The scratch bitmap holds exactly the rectangle, so the blend targets it from (0, 0).
  blend(scratch, TRect{0, 0, dest.Width(), dest.Height()}, layer, source, alpha);
  CopyImageRect(canvas, dest, scratch, TPoint{0, 0});
}

}  // namespace

void AlphaBlendCanvas(TCanvas& canvas, const TRect& dest, const TBitmap& layer, TPoint source, std::uint8_t alpha) {
  RequireFormat32(layer, "layer->PixelFormat == pf32bit");
  // A bitmap blended onto its own canvas would read pixels it already wrote.
  if (&layer == &canvas.Surface()) {
    return BlendThroughScratch(canvas, dest, pf32bit, AlphaBlendImage, layer, source, alpha);
  }
  // Otherwise straight into the canvas's bitmap, inside the clip: the same
  // pixels as through a scratch copy of the rectangle, without the two
  // copies; the controls blend every picture of every composition here.
  const TPoint origin = canvas.ViewportOrigin();
  // Example: with device.Left 10 and a clip starting at 14, inside.Left is 14 and the source moves
  // 4 pixels right, so the visible pixels read the same source pixels as before.
  const TRect device = RectOffset(dest, origin.X, origin.Y);
  const TRect inside = RectIntersection(device, canvas.ClipRect());
  if (inside.IsEmpty()) return;
  AlphaBlendImage(canvas.Surface(), inside, layer,
                  TPoint{source.X + inside.Left - device.Left, source.Y + inside.Top - device.Top}, alpha);
}

void BlendStraightCanvas(TCanvas& canvas, const TRect& dest, const TBitmap& src, TPoint source, std::uint8_t alpha) {
  RequireFormat32(src, "src->PixelFormat == pf32bit");
  BlendThroughScratch(canvas, dest, pf24bit, BlendStraight, src, source, alpha);
}

void CopyImageRect(TCanvas& canvas, const TRect& dest, const TBitmap& image, TPoint source) {
  canvas.CopyRect(dest, image, source);
}

void GrabCanvasRect(TCanvas& canvas, const TRect& rect, TBitmap& image) {
  // A rectangle with a negative width or height gives an empty image, not a negative size.
  image.SetSize(std::max(rect.Width(), 0), std::max(rect.Height(), 0));
  TPoint origin = canvas.ViewportOrigin();
  // The canvas rectangle is in logical coordinates, so the viewport origin is added to find the
  // pixels in the surface.
  image.Canvas().CopyRect(TRect{0, 0, image.Width(), image.Height()}, canvas.Surface(),
                          TPoint{rect.Left + origin.X, rect.Top + origin.Y});
}

void PremultiplyAlpha(TBitmap& image) {
  if (image.PixelFormat() != pf32bit) return;
  for (int y = 0; y < image.Height(); ++y) pixel::PremultiplyRow(image.ScanLine(y), image.Width());
}


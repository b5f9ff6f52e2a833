/*
 * Each method first copies the style's font onto the canvas it draws or measures on, then forwards
 * to the glow painter. Only DrawOnImage handles the offset itself: it draws into a copy of the
 * image within the moved rectangle and copies back only the requested rectangle, so the shifted
 * drawing stays inside it.
 */
#include "gui/Painter/GsOuterGlowTextEffectPainter.h"

#include <cstring>

namespace gs {

void GsOuterGlowTextEffectPainter::DrawOnCanvas(TCanvas& canvas, PainterText text, const TRect& rect,
                                                std::uint32_t format, bool alphaMode, bool premultiplied) {
  canvas.Font().Assign(font_);
  painter_.DrawOnCanvas(canvas, text, rect, format, alphaMode, premultiplied);
}

void GsOuterGlowTextEffectPainter::DrawOnImage(TBitmap& image, PainterText text, const TRect& rect,
                                               std::uint32_t format, bool alphaMode, bool premultiplied) {
  image.Canvas().Font().Assign(font_);
  int dx = painter_.OffsetX(), dy = painter_.OffsetY();
  if (dx == 0 && dy == 0) {
    // With no offset there is nothing to move, so no copy is needed.
    painter_.DrawOnImage(image, text, rect, format, alphaMode, premultiplied);
    return;
  }
  TBitmap scratch;
  scratch.Assign(image);
  scratch.Canvas().Font().Assign(font_);
  // Example: rect (0, 0, 100, 20) with offset (2, 1) is drawn into (2, 1, 102, 21) of the copy.
  painter_.DrawOnImage(scratch, text, RectOffset(rect, dx, dy), format, alphaMode, premultiplied);
  // Giving the target the copy's pixel format keeps the rows the same width in bytes for the
  // memcpy below.
  if (scratch.PixelFormat() != image.PixelFormat()) image.SetPixelFormat(scratch.PixelFormat());
  // Only the part of the requested rectangle that lies inside the image is copied back.
  TRect back = RectIntersection(rect, TRect{0, 0, image.Width(), image.Height()});
  for (int y = back.Top; y < back.Bottom; ++y) {
    int bytes = image.BytesPerPixel();
    std::memcpy(image.ScanLine(y) + back.Left * bytes, scratch.ScanLine(y) + back.Left * bytes,
                static_cast<std::size_t>(back.Width()) * bytes);
  }
}

void GsOuterGlowTextEffectPainter::MeasureOnCanvas(TCanvas& canvas, PainterText text, TRect& rect,
                                                   std::uint32_t format) {
  canvas.Font().Assign(font_);
  painter_.MeasureOnCanvas(canvas, text, rect, format);
}

}  // namespace gs

// The painter a text-effect style answers with: it draws with the style's own
// font and its glow painter, and shifts the whole drawing by the style's
// offset while keeping it inside the rectangle it was asked to fill. The
// style owns both this adapter and what it refers to.
#pragma once

#include "gui/Painter/TextPainter.h"

namespace gs {

class GsOuterGlowTextEffectPainter final : public TTextPainter {
 public:
  GsOuterGlowTextEffectPainter(const TFont& font, TOuterGlowTextPainter& painter) : font_(font), painter_(painter) {}

  void DrawOnCanvas(TCanvas& canvas, PainterText text, const TRect& rect, std::uint32_t format, bool alphaMode,
                    bool premultiplied) override;
  // With an offset, the painter draws into a copy of the image within the
  // moved rectangle, and only the unmoved rectangle is copied back.
  void DrawOnImage(TBitmap& image, PainterText text, const TRect& rect, std::uint32_t format, bool alphaMode,
                   bool premultiplied) override;
  void MeasureOnCanvas(TCanvas& canvas, PainterText text, TRect& rect, std::uint32_t format) override;

 private:
  const TFont& font_;
  TOuterGlowTextPainter& painter_;
};

}  // namespace gs

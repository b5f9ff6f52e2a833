#include "gui/GsLabel.h"

#include <algorithm>

#include "graphics/Image.h"
#include "gui/SystemColors.h"
#include "platform/WindowsConstants.h"

namespace gs {

GsLabel::GsLabel(TComponent* owner) : TCustomLabel(owner) {
  shadow_.SetOffset(DefaultShadowOffset, DefaultShadowOffset);
  shadow_.SetRadius(DefaultShadowRadius);
  shadow_.SetSpread(DefaultShadowSpread);
  shadow_.SetOpacity(DefaultShadowOpacity);
  shadow_.SetGlowColor(DefaultShadowColor);
}

void GsLabel::SetLoading(bool loading) {
  if (loading == loading_) return;
  loading_ = loading;
  if (!loading_) ShadowChanged();
}

void GsLabel::ShadowChanged() {
  if (loading_) return;
  AdjustSize();
  Invalidate();
}

std::uint32_t GsLabel::TextFlags() const {
  std::uint32_t flags = DT_EXPANDTABS;
  switch (Alignment()) {
    case taLeftJustify:
      flags |= DT_LEFT;
      break;
    case taRightJustify:
      flags |= DT_RIGHT;
      break;
    case taCenter:
      flags |= DT_CENTER;
      break;
  }
  if (WordWrap()) flags |= DT_WORDBREAK;
  return flags;
}

TRect GsLabel::MeasureText(TCanvas& canvas, int width) {
  // The painter lays the text out inside the shadow's margin, so wrapping is
  // measured there too; measured across the full width, the shadow would
  // push every re-measure wider than the last.
  if (WordWrap()) width -= 2 * shadow_.Radius() + shadow_.OffsetX();
  TRect rect{0, 0, width, 0};
  DoDrawText(canvas, rect, TextFlags() | DT_CALCRECT);
  return rect;
}

void GsLabel::MeasureCaption(int width, int& measuredWidth, int& measuredHeight) {
  TRect rect = MeasureText(Canvas(), width);
  measuredWidth = rect.Width();
  measuredHeight = rect.Height();
}

void GsLabel::Paint() { DrawLook(Canvas(), TRect{0, 0, Width(), Height()}); }

void GsLabel::PaintToBitmap(TBitmap& image) {
  image.SetSize(Width(), Height());
  DrawLook(image.Canvas(), TRect{0, 0, Width(), Height()});
}

void GsLabel::PaintToParent(TBitmap& image) {
  DrawLook(image.Canvas(), TRect{Left(), Top(), Left() + Width(), Top() + Height()});
}

GsLabel::LookInputs GsLabel::CurrentLookInputs() const {
  const TFont& font = Font();
  return {Caption(),
          font.Name(),
          font.Height(),
          font.Color(),
          font.Style(),
          Width(),
          Height(),
          Alignment(),
          Layout(),
          WordWrap(),
          Transparent(),
          Color(),
          Enabled(),
          // Disabled text takes the system's grey, which a colour scheme may
          // change at any time; an enabled label need not ask for it.
          Enabled() ? clBlack : SystemGrayTextColor(),
          shadow_.Radius(),
          shadow_.Spread(),
          shadow_.Opacity(),
          shadow_.GlowColor(),
          shadow_.OffsetX(),
          shadow_.OffsetY()};
}

const TBitmap& GsLabel::Look() {
  LookInputs inputs = CurrentLookInputs();
  if (lookInputs_ == inputs) return look_;
  look_.SetSize(Width(), Height());
  DrawCaption(look_.Canvas(), TRect{0, 0, Width(), Height()});
  lookInputs_ = std::move(inputs);
  return look_;
}

void GsLabel::DrawLook(TCanvas& canvas, const TRect& bounds) {
  // Over transparent pixels this gives exactly the pixels of drawing the
  // caption there directly; over other pixels it may differ from that by a
  // rounding step, as the glow and the text are blended as one.
  AlphaBlendCanvas(canvas, bounds, Look(), TPoint{0, 0});
}

void GsLabel::DrawCaption(TCanvas& canvas, const TRect& bounds) {
  TRect rect = bounds;
  if (Layout() != tlTop) {
    // Only the top moves down, so the text never reaches past the label into
    // its neighbours; a caption taller than the label stays at the top.
    int freeHeight = std::max(bounds.Height() - MeasureText(canvas, bounds.Width()).Bottom, 0);
    if (Layout() == tlCenter) freeHeight /= 2;
    if (!Transparent()) canvas.FillRect(bounds, Color());
    rect.Top += freeHeight;
  }
  DoDrawText(canvas, rect, TextFlags());
}

void GsLabel::DoDrawText(TCanvas& canvas, TRect& rect, std::uint32_t flags) {
  canvas.Font().Assign(Font());
  if (flags & DT_CALCRECT) {
    shadow_.Measure(canvas, Caption(), rect, flags);
    return;
  }
  if (!Transparent()) canvas.FillRect(rect, Color());
  if (Enabled()) {
    DrawShadowedText(canvas, rect, flags);
  } else {
    canvas.Font().SetColor(SystemGrayTextColor());
    SharedTextPainter().Draw(canvas, Caption(), rect, flags, false, true);
  }
}

void GsLabel::DrawShadowedText(TCanvas& canvas, const TRect& rect, std::uint32_t flags) {
  // The outer-glow painter leaves the glow out at radius 0 (buttons rely on
  // that); a label's shadow of radius 0 is the hard glyph shape at the offset.
  if (shadow_.Radius() == 0) {
    TFont& font = canvas.Font();
    TColor textColor = font.Color();
    font.SetColor(shadow_.GlowColor());
    TRect shadowRect{rect.Left + shadow_.OffsetX(), rect.Top + shadow_.OffsetY(), rect.Right, rect.Bottom};
    shadow_.TRadiateTextPainter::DrawOnCanvas(canvas, {&Caption(), nullptr}, shadowRect, flags, false, true);
    font.SetColor(textColor);
  }
  shadow_.Draw(canvas, Caption(), rect, flags, false, true);
}

}  // namespace gs

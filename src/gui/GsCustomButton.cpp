/*
 * This is the base for skinned controls that paint a background before their widget. It forwards
 * the caption layout properties to the widget when the widget is a WdgCustomControl and falls back
 * to centred defaults otherwise.
 */
#include "gui/GsCustomButton.h"

#include "framework/WinControl.h"
#include "graphics/Image.h"

namespace gs {

GsCustomButton::GsCustomButton(TComponent* owner) : GsCustomControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque);
  StoreAutoSize(true);
}

bool GsCustomButton::WordWrap() const { return CaptionWidget() ? CaptionWidget()->WordWrap() : false; }
void GsCustomButton::SetWordWrap(bool wordWrap) {
  if (auto* widget = CaptionWidget()) widget->SetWordWrap(wordWrap);
}
TAlignment GsCustomButton::Alignment() const { return CaptionWidget() ? CaptionWidget()->Alignment() : taCenter; }
void GsCustomButton::SetAlignment(TAlignment alignment) {
  if (auto* widget = CaptionWidget()) widget->SetAlignment(alignment);
}
TTextLayout GsCustomButton::Layout() const { return CaptionWidget() ? CaptionWidget()->Layout() : tlCenter; }
void GsCustomButton::SetLayout(TTextLayout layout) {
  if (auto* widget = CaptionWidget()) widget->SetLayout(layout);
}
GsTextMargins* GsCustomButton::TextMargins() const {
  return CaptionWidget() ? &CaptionWidget()->TextMargins() : nullptr;
}

bool GsCustomButton::CanAutoSize(int& width, int& height) {
  int naturalWidth = 0;
  int naturalHeight = 0;
  GetNaturalSize(naturalWidth, naturalHeight);
  // When the size already matches, the function returns false and no resize happens; for example,
  // an 80 x 24 natural size on an 80 x 24 control changes nothing.
  if (naturalWidth == Width() && naturalHeight == Height()) return false;
  width = naturalWidth;
  height = naturalHeight;
  return true;
}

void GsCustomButton::DrawBackground(TBitmap& target) {
  const TRect area{0, 0, Width(), Height()};
  const TPoint underControl{Left(), Top()};
  // A parent that is not a skinned button gives null here, and the form's shared background is
  // used instead.
  auto* parent = dynamic_cast<GsCustomButton*>(Parent());
  if (parentBackground_ && parent != nullptr) {
    TBitmap background(0, 0, pf24bit);
    // The parent renders itself whole into a scratch bitmap, and the part at this control's Left
    // and Top becomes its background.
    parent->PaintToBitmap(background);
    CopyImageRect(target.Canvas(), area, background, underControl);
  } else if (InputBkgnd() != nullptr) {
    CopyImageRect(target.Canvas(), area, *InputBkgnd(), underControl);
  }
}

void GsCustomButton::Render(TBitmap& target, bool toCanvas) {
  // The background goes first so the widget draws over it.
  DrawBackground(target);
  GsCustomControl::Render(target, toCanvas);
}

}  // namespace gs

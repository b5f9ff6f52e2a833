#include "gui/WdgPressable.h"

#include "graphics/Image.h"

namespace gs {

void WdgPressable::MouseDown(TMouseButton button, TShiftState, int, int) {
  if (button == TMouseButton::mbLeft && !pressed_) {
    pressed_ = true;
    Invalidate();
  } else if (button != TMouseButton::mbLeft && pressed_) {
    pressed_ = false;
    Invalidate();
  }
}

void WdgPressable::MouseUp(TMouseButton, TShiftState, int, int) {
  if (!pressed_) return;
  pressed_ = false;
  Invalidate();
}

void WdgPressable::MouseMove(TShiftState, int, int) {
  const int shown = pressed_ ? Sunken : Hovered;
  if (lastDrawnState_ != shown) Invalidate();
}

void WdgPressable::MouseLeave() {
  if (lastDrawnState_ == Raised) return;
  lastDrawnState_ = Raised;
  Invalidate();
}

int WdgPressable::PaintState() const {
  if (!Enabled()) return Disabled;
  if (!MouseInside()) return Raised;
  return pressed_ ? Sunken : Hovered;
}

void WdgPressable::Paint(TBitmap& target, const TRect& rect) {
  const int state = PaintState();
  lastDrawnState_ = state;
  const TBitmap& look = StateImage(state);
  if (look.Empty()) return;
  // A caption is drawn on a copy of the look, and the blend takes
  // premultiplied 32-bit pictures only (a 24-bit picture assigned from code
  // is shown opaque rather than refused); a captionless 32-bit look, such as
  // a panel's window-sized one, is blended as it is.
  const bool asItIs = Text().empty() && look.PixelFormat() == pf32bit;
  TBitmap copy;
  if (!asItIs) {
    copy.Assign(look);
    copy.SetPixelFormat(pf32bit);
    if (!Text().empty()) DrawText(copy, state);
  }
  const TBitmap& image = asItIs ? look : copy;
  const TRect dest{rect.Left, rect.Top, rect.Left + image.Width(), rect.Top + image.Height()};
  AlphaBlendCanvas(target.Canvas(), dest, image, TPoint{0, 0}, FullAlpha);
}

}  // namespace gs

// TGraphicControl: a control without a window of its own. It sits in its
// parent's window, in its own rectangle, and gets its mouse input and its
// paints from there. Like a custom control it draws on the canvas of an
// off-screen picture of its size, transparent black at the start of each
// paint; the canvas is there between paints too, for measuring text.
#pragma once

#include "framework/Bitmap.h"
#include "framework/Control.h"

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner) : TControl(owner) {}

  TCanvas& Canvas() { return surface_.Canvas(); }

  // Paints the control afresh; its parent's window paint runs this for every
  // visible window-less child, in child order.
  void PaintControl() {
    PreparePaintSurface(surface_);
    Paint();
  }

 protected:
  // Draws the control's look onto Canvas.
  virtual void Paint() {}

 private:
  TBitmap surface_;
};

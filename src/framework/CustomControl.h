// TCustomControl: a windowed control that draws its own look whenever its
// window is painted. It draws on the canvas of an off-screen picture of its
// size, which starts each paint transparent black: the program's forms are
// layered windows that show only the image composed for them, so nothing is
// drawn onto the window itself.
#pragma once

#include "framework/Bitmap.h"
#include "framework/WinControl.h"

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner) : TWinControl(owner) {}

  TCanvas& Canvas() { return surface_.Canvas(); }

 protected:
  // Draws the control's look onto Canvas.
  virtual void Paint() {}
  void PaintWindow() override {
    PreparePaintSurface(surface_);
    Paint();
  }

 private:
  TBitmap surface_;
};

// TCustomControl: a windowed control that draws its own look whenever its
// window is painted.
#pragma once

#include "framework/WinControl.h"

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner) : TWinControl(owner) {}

 protected:
  // Draws the control's look.
  virtual void Paint() {}
  void PaintWindow() override { Paint(); }
};

// TGraphicControl: a control without a window of its own. It sits in its
// parent's window, in its own rectangle, and gets its mouse input from there.
#pragma once

#include "framework/Control.h"

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner) : TControl(owner) {}
};

// WdgPressable: what the skinned push button, check box and radio button
// widgets share. They look pressed while the left button is held on them,
// hovered while the mouse is over them and raised otherwise, and paint the
// image their appearance holds for that state with the caption over it. The
// concrete widget owns its appearance and text effect and answers which
// image and which text painter a state shows.
#pragma once

#include "gui/GsVisualState.h"
#include "gui/WdgCustomControl.h"

namespace gs {

class WdgPressable : public WdgCustomControl {
 public:
  bool Pressed() const { return pressed_; }
  // The visual state of the last paint; Raised before the first.
  int LastDrawnState() const { return lastDrawnState_; }

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseLeave() override;
  void Paint(TBitmap& target, const TRect& rect) override;

  // The visual state a paint shows now.
  virtual int PaintState() const;
  // The appearance's image for the state, in the widget's check state.
  virtual const TBitmap& StateImage(int visualState) const = 0;

  void ClearPressed() { pressed_ = false; }

 private:
  bool pressed_ = false;
  int lastDrawnState_ = Raised;
};

}  // namespace gs

/*
 * Keeps the check box's state, advances it on each click and resizes the widget when the Unchecked
 * set's Raised image changes.
 */
#include "gui/WdgCheckBox.h"

namespace gs {

WdgCheckBox::WdgCheckBox() : appearance_(GsAppearanceChange(this, &WdgCheckBox::AppearanceChanged)) {}

void WdgCheckBox::SetChecked(bool checked) {
  // SetChecked(false) leaves a grayed box grayed, because Checked() already reports false for it.
  if (checked == Checked()) return;
  state_ = checked ? cbChecked : cbUnchecked;
  Invalidate();
}

void WdgCheckBox::Click() {
  // A read-only box keeps its state and does not repaint.
  if (HasOption(woReadOnly)) return;
  const TCheckBoxState old = state_;
  switch (state_) {
    case cbUnchecked:
      state_ = allowGrayed_ ? cbGrayed : cbChecked;
      break;
    case cbChecked:
      state_ = cbUnchecked;
      break;
    case cbGrayed:
      state_ = cbChecked;
      break;
  }
  if (state_ != old) Invalidate();
}

void WdgCheckBox::MouseUp(TMouseButton, TShiftState, int, int) { ClearPressed(); }

int WdgCheckBox::PaintState() const {
  const int state = WdgPressable::PaintState();
  return state == Sunken && HasOption(woReadOnly) ? Hovered : state;
}

void WdgCheckBox::AppearanceChanged(TObject*, int slot) {
  // Slots of the Unchecked set arrive unshifted, so 0 is its Raised image.
  if (slot != Raised) return;
  const TBitmap& image = appearance_.Unchecked().Image(Raised);
  SetBounds(Left(), Top(), image.Width(), image.Height());
}

}  // namespace gs

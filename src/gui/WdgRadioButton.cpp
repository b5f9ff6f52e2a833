/*
 * Tracks a radio button's checked flag, repaints when it changes and sizes the button to its
 * Unchecked Raised image.
 */
#include "gui/WdgRadioButton.h"

namespace gs {

WdgRadioButton::WdgRadioButton() : appearance_(GsAppearanceChange(this, &WdgRadioButton::AppearanceChanged)) {}

void WdgRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Invalidate();
}

void WdgRadioButton::AppearanceChanged(TObject*, int slot) {
  // Only the Raised slot sets the size; changes to other slots leave the bounds as they are.
  if (slot != Raised) return;
  const TBitmap& image = appearance_.Unchecked().Image(Raised);
  SetBounds(Left(), Top(), image.Width(), image.Height());
}

}  // namespace gs

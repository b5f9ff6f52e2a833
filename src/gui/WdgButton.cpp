/*
 * Ties the button widget to its appearance, whose change callback resizes the widget whenever the
 * Raised image is replaced.
 */
#include "gui/WdgButton.h"

namespace gs {

WdgButton::WdgButton() : appearance_(GsAppearanceChange(this, &WdgButton::AppearanceChanged)) {}

void WdgButton::SetEnabled(bool enabled) {
  WdgPressable::SetEnabled(enabled);
  ClearPressed();
}

void WdgButton::AppearanceChanged(TObject*, int slot) {
  if (slot != Raised) return;
  const TBitmap& image = appearance_.Image(Raised);
  SetBounds(Left(), Top(), image.Width(), image.Height());
}

}  // namespace gs

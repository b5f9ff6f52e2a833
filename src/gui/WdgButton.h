// WdgButton: the widget of a skinned push button. It owns the button's four
// looks and their text styles, and takes the size of its Raised image
// whenever that image changes, which is how the host control follows it.
#pragma once

#include "gui/GsAppearance.h"
#include "gui/GsTextEffect.h"
#include "gui/WdgPressable.h"

namespace gs {

class WdgButton : public WdgPressable {
 public:
  WdgButton();

  GsButtonAppearance& Appearance() { return appearance_; }
  GsButtonOuterGlowTextEffect& TextEffect() { return textEffect_; }

  // Disabling also drops a press in progress.
  void SetEnabled(bool enabled) override;

 protected:
  const TBitmap& StateImage(int visualState) const override { return appearance_.GetImage(0, visualState); }
  TTextPainter& GetTextPainter(int visualState) override { return textEffect_.GetPainter(0, visualState); }

 private:
  void AppearanceChanged(TObject* appearance, int slot);

  GsButtonAppearance appearance_;
  GsButtonOuterGlowTextEffect textEffect_;
};

}  // namespace gs

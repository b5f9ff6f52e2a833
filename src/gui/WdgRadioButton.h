// WdgRadioButton: the widget of a skinned radio button (and of the main
// window's tabs). It owns one set of looks and text styles for unchecked and
// one for checked, becomes checked on a click (unchecking the rest of the
// group is the host control's job) and takes the size of the Unchecked
// set's Raised image.
#pragma once

#include "gui/GsAppearance.h"
#include "gui/GsTextEffect.h"
#include "gui/WdgPressable.h"

namespace gs {

class WdgRadioButton : public WdgPressable {
 public:
  WdgRadioButton();

  GsRadioButtonAppearance& Appearance() { return appearance_; }
  GsRadioButtonOuterGlowTextEffect& TextEffect() { return textEffect_; }

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

 protected:
  void Click() override { SetChecked(true); }
  const TBitmap& StateImage(int visualState) const override {
    return appearance_.GetImage(CheckState(), visualState);
  }
  TTextPainter& GetTextPainter(int visualState) override { return textEffect_.GetPainter(CheckState(), visualState); }

 private:
  int CheckState() const { return checked_ ? cbChecked : cbUnchecked; }
  void AppearanceChanged(TObject* appearance, int slot);

  GsRadioButtonAppearance appearance_;
  GsRadioButtonOuterGlowTextEffect textEffect_;
  bool checked_ = false;
};

}  // namespace gs

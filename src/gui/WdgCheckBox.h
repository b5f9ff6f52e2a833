// WdgCheckBox: the widget of a skinned check box (and of the panel, which
// draws like one). It owns one set of looks and text styles per check state,
// keeps the check state and advances it on a click unless it is read-only,
// and takes the size of the Unchecked set's Raised image.
#pragma once

#include "gui/GsAppearance.h"
#include "gui/GsTextEffect.h"
#include "gui/WdgPressable.h"

namespace gs {

class WdgCheckBox : public WdgPressable {
 public:
  WdgCheckBox();

  GsCheckBoxAppearance& Appearance() { return appearance_; }
  GsCheckBoxOuterGlowTextEffect& TextEffect() { return textEffect_; }

  TCheckBoxState State() const { return state_; }
  // Stores without repainting; the new look shows at the next paint.
  void SetState(TCheckBoxState state) { state_ = state; }
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool allowGrayed) { allowGrayed_ = allowGrayed; }
  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool checked);

 protected:
  // Unchecked, then grayed if allowed, then checked, then unchecked again.
  void Click() override;
  // The release repaints nothing; the click that follows does.
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // A read-only check box shows Hovered while pressed.
  int PaintState() const override;
  const TBitmap& StateImage(int visualState) const override { return appearance_.GetImage(state_, visualState); }
  TTextPainter& GetTextPainter(int visualState) override { return textEffect_.GetPainter(state_, visualState); }

 private:
  void AppearanceChanged(TObject* appearance, int slot);

  GsCheckBoxAppearance appearance_;
  GsCheckBoxOuterGlowTextEffect textEffect_;
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
};

}  // namespace gs

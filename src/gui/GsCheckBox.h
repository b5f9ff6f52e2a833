// GsCheckBox: the skinned check box. One set of looks per check state; a
// click (or Space) advances the state: unchecked, grayed when allowed,
// checked, and back to unchecked.
#pragma once

#include "gui/GsCustomButton.h"
#include "gui/WdgCheckBox.h"

namespace gs {

class GsCheckBox : public GsCustomButton {
 public:
  explicit GsCheckBox(TComponent* owner);

  bool Checked() const { return CheckWidget().Checked(); }
  void SetChecked(bool checked) { CheckWidget().SetChecked(checked); }
  // Stored without a repaint.
  TCheckBoxState State() const { return CheckWidget().State(); }
  void SetState(TCheckBoxState state) { CheckWidget().SetState(state); }
  bool AllowGrayed() const { return CheckWidget().AllowGrayed(); }
  void SetAllowGrayed(bool allowGrayed) { CheckWidget().SetAllowGrayed(allowGrayed); }
  GsCheckBoxAppearance& Appearance() { return CheckWidget().Appearance(); }
  GsCheckBoxOuterGlowTextEffect& TextEffect() { return CheckWidget().TextEffect(); }

  void Click() override;
  // The size of the Unchecked set's Raised image.
  void GetNaturalSize(int& width, int& height) override;

 protected:
  bool KeyPress(char16_t key) override;
  bool TakesFocus() const override { return true; }
  void FontChanged() override;

 private:
  WdgCheckBox& CheckWidget() const { return static_cast<WdgCheckBox&>(Widget()); }
};

}  // namespace gs

// GsRadioButton: the skinned radio button. Radio buttons of one parent with
// the same GroupIndex form a group: checking one, by a click, Space or from
// code, unchecks the others.
#pragma once

#include "gui/GsCustomButton.h"
#include "gui/WdgRadioButton.h"

namespace gs {

class GsRadioButton : public GsCustomButton {
 public:
  explicit GsRadioButton(TComponent* owner);

  virtual bool Checked() const { return RadioWidget().Checked(); }
  // Raises no click.
  virtual void SetChecked(bool checked);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int groupIndex) { groupIndex_ = groupIndex; }
  GsRadioButtonAppearance& Appearance() { return RadioWidget().Appearance(); }
  GsRadioButtonOuterGlowTextEffect& TextEffect() { return RadioWidget().TextEffect(); }

  void Click() override;
  // The size of the Unchecked set's Raised image.
  void GetNaturalSize(int& width, int& height) override;

 protected:
  bool KeyPress(char16_t key) override;
  bool TakesFocus() const override { return true; }
  void FontChanged() override;

 private:
  WdgRadioButton& RadioWidget() const { return static_cast<WdgRadioButton&>(Widget()); }
  void UncheckGroup();

  int groupIndex_ = 0;
};

}  // namespace gs

// GsButton: the skinned push button. Its look is one image per visual state
// with the caption drawn over it; clicking it hands its ModalResult to the
// form it sits on, which ends a modal dialog when that is not zero.
#pragma once

#include "gui/GsCustomButton.h"
#include "gui/WdgButton.h"

namespace gs {

class GsButton : public GsCustomButton {
 public:
  explicit GsButton(TComponent* owner);

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  GsButtonAppearance& Appearance() { return ButtonWidget().Appearance(); }
  GsButtonOuterGlowTextEffect& TextEffect() { return ButtonWidget().TextEffect(); }

  void Click() override;
  // The size of the Raised image.
  void GetNaturalSize(int& width, int& height) override;

 protected:
  // The control's font is the font of the normal look's caption.
  void FontChanged() override;
  // Space clicks the focused button.
  bool KeyPress(char16_t key) override;
  bool TakesFocus() const override { return true; }

 private:
  WdgButton& ButtonWidget() const { return static_cast<WdgButton&>(Widget()); }

  int modalResult_ = 0;
};

}  // namespace gs

// GsPanel: a skinned container. It draws like a read-only check box (its
// look never changes on a click, its Checked can be set from code) and holds
// other controls, which may take their background from it: it keeps its
// last rendering as a 24-bit picture and hands that out until something
// invalidates it.
#pragma once

#include "gui/GsCustomButton.h"
#include "gui/WdgCheckBox.h"

namespace gs {

class GsPanel : public GsCustomButton {
 public:
  explicit GsPanel(TComponent* owner);

  bool Checked() const { return PanelWidget().Checked(); }
  void SetChecked(bool checked);
  GsCheckBoxAppearance& Appearance() { return PanelWidget().Appearance(); }

  // Invalidates the children too and drops the kept rendering.
  void Invalidate() override;
  void Render(TBitmap& target, bool toCanvas) override;
  // The kept rendering while it is current, else a fresh one.
  void PaintToBitmap(TBitmap& image) override;
  // The size of the Unchecked set's Raised image.
  void GetNaturalSize(int& width, int& height) override;

 protected:
  void Paint() override;

 private:
  WdgCheckBox& PanelWidget() const { return static_cast<WdgCheckBox&>(Widget()); }

  TBitmap cache_{0, 0, pf24bit};
  // Nothing is kept before the first rendering.
  bool dirty_ = true;
};

}  // namespace gs

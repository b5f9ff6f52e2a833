/*
 * Builds the panel on a read-only check-box widget and keeps a copy of each rendering in cache_.
 * PaintToBitmap hands that copy out until Invalidate sets dirty_ again.
 */
#include "gui/GsPanel.h"

#include <memory>

#include "platform/Machine.h"

namespace gs {

GsPanel::GsPanel(TComponent* owner) : GsCustomButton(owner) {
  auto widget = std::make_unique<WdgCheckBox>();
  widget->SetOptions(woReadOnly);
  SetWidget(std::move(widget));
  FollowWidgetSize();
}

void GsPanel::SetChecked(bool checked) {
  if (checked) platform::TheMachine().system().OutputDebugString(u"GsPanel::SetChecked true");
  PanelWidget().SetChecked(checked);
}

void GsPanel::Invalidate() {
  GsCustomButton::Invalidate();
  // Children may take their background from the panel's rendering, so they are invalidated along
  // with it.
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->Invalidate();
  dirty_ = true;
}

void GsPanel::Render(TBitmap& target, bool toCanvas) {
  GsCustomButton::Render(target, toCanvas);
  cache_.Assign(target);
  // The kept copy is 24-bit and so drops the alpha channel; PaintToBitmap hands out an opaque
  // picture until the next rendering.
  cache_.SetPixelFormat(pf24bit);
  dirty_ = false;
}

void GsPanel::PaintToBitmap(TBitmap& image) {
  if (dirty_) {
    GsCustomButton::PaintToBitmap(image);
  } else {
    image.Assign(cache_);
  }
}

void GsPanel::GetNaturalSize(int& width, int& height) {
  ImageSize(Appearance().Unchecked().Image(Raised), width, height);
}

// Like every skinned control's paint, without OnPainted: the panel's
// children report their own paints.
void GsPanel::Paint() {
  TBitmap image(Width(), Height(), pf32bit);
  Render(image, true);
}

}  // namespace gs

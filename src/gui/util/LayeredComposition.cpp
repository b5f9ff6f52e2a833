#include "gui/util/LayeredComposition.h"

#include "graphics/Image.h"
#include "gui/GsCustomControl.h"
#include "gui/GsImage.h"
#include "gui/GsLabel.h"

namespace gs {

void PaintLayerChild(TControl& child, TBitmap& layer) {
  if (auto* skinned = dynamic_cast<GsCustomControl*>(&child)) {
    skinned->PaintToParent(layer, true, false);
  } else if (auto* label = dynamic_cast<GsLabel*>(&child)) {
    label->PaintToParent(layer);
  } else if (auto* picture = dynamic_cast<GsImage*>(&child)) {
    picture->PaintToParent(layer);
  }
}

const TBitmap& LayeredComposition::Compose(TWinControl& form, const TBitmap& background,
                                           const LayerChildPainter& paintChild) {
  // Both keep their pixel buffers while the size stays: SetSize zeroes the
  // layer in place and Assign copies into the surface's own buffer. The
  // layer's canvas starts as a fresh one would, at the origin.
  layer_.SetSize(background.Width(), background.Height());
  layer_.Canvas().SetViewportOrigin(TPoint{0, 0});
  for (int i = 0; i < form.ControlCount(); ++i) {
    TControl* child = form.Controls(i);
    if (child->Visible()) paintChild(*child, layer_);
  }
  surface_.Assign(background);
  AlphaBlendImage(surface_, TRect{0, 0, layer_.Width(), layer_.Height()}, layer_, TPoint{0, 0});
  return surface_;
}

void LayeredComposition::Update(TWinControl& form, const TBitmap& background, const LayerChildPainter& paintChild,
                                TPerPixelLayeredWindowMaker& maker) {
  Compose(form, background, paintChild);
  maker.Update(form.Handle(), surface_);
}

}  // namespace gs

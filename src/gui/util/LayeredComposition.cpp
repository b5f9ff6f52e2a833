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
  // The last composition's blend left the layer clear; a new size, or a
  // composition a painter cut short with an exception, needs clearing here.
  if (!layerClear_ || layer_.Width() != background.Width() || layer_.Height() != background.Height()) {
    layer_.SetSize(background.Width(), background.Height());
  }
  layerClear_ = false;
  // The layer's canvas starts as a fresh one would.
  layer_.Canvas().SetViewportOrigin(TPoint{0, 0});
  layer_.Canvas().ResetClip();
  for (int i = 0; i < form.ControlCount(); ++i) {
    TControl* child = form.Controls(i);
    if (child->Visible()) paintChild(*child, layer_);
  }
  // Assign copies into the surface's own buffer while the size stays.
  surface_.Assign(background);
  AlphaBlendImageConsuming(surface_, layer_);
  layerClear_ = true;
  return surface_;
}

void LayeredComposition::Update(TWinControl& form, const TBitmap& background, const LayerChildPainter& paintChild,
                                TPerPixelLayeredWindowMaker& maker) {
  Compose(form, background, paintChild);
  maker.Update(form.Handle(), surface_);
}

void LayeredComposition::UpdatePart(TWinControl& form, const TBitmap& background, const LayerChildPainter& paintChild,
                                    TPerPixelLayeredWindowMaker& maker, const TRect& dirty) {
  Compose(form, background, paintChild);
  maker.UpdatePart(form.Handle(), surface_, dirty);
}

}  // namespace gs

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

void ComposeLayeredWindow(TWinControl& form, const TBitmap& background, const LayerChildPainter& paintChild,
                          TPerPixelLayeredWindowMaker& maker) {
  TBitmap layer(background.Width(), background.Height(), pf32bit);
  for (int i = 0; i < form.ControlCount(); ++i) {
    TControl* child = form.Controls(i);
    if (child->Visible()) paintChild(*child, layer);
  }
  TBitmap surface;
  surface.Assign(background);
  AlphaBlendImage(surface, TRect{0, 0, layer.Width(), layer.Height()}, layer, TPoint{0, 0});
  maker.Update(form.Handle(), surface);
}

}  // namespace gs

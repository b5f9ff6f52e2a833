#include "gui/util/LayeredComposition.h"

#include "graphics/Image.h"

namespace gs {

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

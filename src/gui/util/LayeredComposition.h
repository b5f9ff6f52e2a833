// How a layered form refreshes its window: its whole surface is composed
// into one image and pushed through the form's maker. Each form keeps one
// LayeredComposition beside its background picture and its maker. The
// composition keeps its two window-sized images (the layer the children
// paint into and the surface the result is made in) from one update to the
// next, so composing allocates nothing while the window keeps its size.
// Nothing of an earlier composition survives: the blend of the layer leaves
// it clear for the next one, and each copies the background anew. The
// children paint into the layer in the layer's pixels, which are the form's
// client pixels.
#pragma once

#include <functional>

#include "framework/Bitmap.h"
#include "framework/WinControl.h"
#include "gui/util/LayeredWindow.h"

namespace gs {

// Paints one visible child into the layer at the child's own position, by
// the drawing its kind has; kinds the form does not draw are left out.
using LayerChildPainter = std::function<void(TControl& child, TBitmap& layer)>;

// The drawing of the kinds the program's layered forms show: a skinned
// control with its skinned children, labels and pictures; a label; a
// picture. Other kinds are left out.
void PaintLayerChild(TControl& child, TBitmap& layer);

class LayeredComposition {
 public:
  // A transparent black 32-bit layer of the background's size receives every
  // visible child of `form` in child order (later children over earlier
  // ones); the layer is blended, premultiplied at full opacity, over a copy
  // of `background`. Returns that copy, the window's new look, which stays
  // until the next composition.
  const TBitmap& Compose(TWinControl& form, const TBitmap& background, const LayerChildPainter& paintChild);
  // Composes and pushes the result to the form's window.
  void Update(TWinControl& form, const TBitmap& background, const LayerChildPainter& paintChild,
              TPerPixelLayeredWindowMaker& maker);
  // Composes and pushes the result, saying that only `dirty` changed since
  // the last push (see TPerPixelLayeredWindowMaker::UpdatePart).
  void UpdatePart(TWinControl& form, const TBitmap& background, const LayerChildPainter& paintChild,
                  TPerPixelLayeredWindowMaker& maker, const TRect& dirty);

 private:
  TBitmap layer_;
  TBitmap surface_;
  // Whether every pixel of layer_ is transparent black.
  bool layerClear_ = false;
};

}  // namespace gs

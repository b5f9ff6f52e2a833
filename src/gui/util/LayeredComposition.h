// How a layered form refreshes its window: its whole surface is composed
// into one image and pushed through the form's maker. The form keeps its
// background picture and its maker; every composition makes and frees its
// own images, so nothing is cached between updates. The children paint into
// the layer in the layer's pixels, which are the form's client pixels.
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

// A transparent black 32-bit layer of the background's size receives every
// visible child of `form` in child order (later children over earlier ones);
// the layer is blended, premultiplied at full opacity, over a copy of
// `background`, and the copy is pushed to the form's window.
void ComposeLayeredWindow(TWinControl& form, const TBitmap& background, const LayerChildPainter& paintChild,
                          TPerPixelLayeredWindowMaker& maker);

}  // namespace gs

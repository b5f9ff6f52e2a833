/*
 * This is the outer windowed half of a skinned control. It owns a GsWidget, forwards mouse input
 * to it, and keeps mouse-pressed and mouse-inside flags for enter tracking and auto-repeat. Paint
 * renders into a fresh 32-bit image and copies it to the canvas. PaintToBitmap renders into a
 * caller's image without touching the window. PaintToParent draws into a container's image at the
 * control's position and recurses into visible skinned children, labels and images.
 */
#include "gui/GsCustomControl.h"

#include "gui/GsImage.h"
#include "gui/GsLabel.h"
#include "graphics/Image.h"

namespace gs {

GsCustomControl::GsCustomControl(TComponent* owner) : TCustomControl(owner) { SetParentFont(false); }

// The widget goes before the window it reports to.
GsCustomControl::~GsCustomControl() { widget_.reset(); }

void GsCustomControl::SetWidget(std::unique_ptr<GsWidget> widget) {
  widget_ = std::move(widget);
  // From here on the widget reports to its host; widget_ starts empty, so SetWidget must run
  // before any other member uses it.
  widget_->SetHost(this);
}

// This needs SetWidget first; after that, each widget resize resets the control's bounds to the
// widget's size at the same position.
void GsCustomControl::FollowWidgetSize() { widget_->OnResize = GsWidgetNotify(this, &GsCustomControl::WidgetResized); }

void GsCustomControl::SetInputBkgnd(const TBitmap* background) {
  // Setting the same pointer again causes no repaint.
  if (background == inputBkgnd_) return;
  inputBkgnd_ = background;
  Invalidate();
}

void GsCustomControl::SetEnabled(bool enabled) {
  TCustomControl::SetEnabled(enabled);
  widget_->SetEnabled(enabled);
  Invalidate();
}

// The test is half-open, so an x equal to Width lies outside.
bool GsCustomControl::PtInControl(int x, int y) const { return 0 <= x && x < Width() && 0 <= y && y < Height(); }

void GsCustomControl::AdjustToWidget() { SetBounds(Left(), Top(), widget_->Width(), widget_->Height()); }

void GsCustomControl::GetNaturalSize(int& width, int& height) {
  width = widget_->Width();
  height = widget_->Height();
}

void GsCustomControl::Paint() {
  TBitmap image(Width(), Height(), pf32bit);
  Render(image, true);
  OnPainted(this);
}

void GsCustomControl::Render(TBitmap& target, bool toCanvas) {
  // The caption is pushed to the widget on every render, so a caption change needs only a repaint.
  widget_->SetText(Caption());
  widget_->Draw(target);
  if (toCanvas) Canvas().CopyRect(TRect{0, 0, Width(), Height()}, target, TPoint{0, 0});
}

void GsCustomControl::PaintToBitmap(TBitmap& image) {
  image.SetSize(Width(), Height());
  Render(image, false);
}

void GsCustomControl::PaintToParent(TBitmap& image, bool withChildren, bool force) {
  if (!Visible() && !force) return;
  TCanvas& canvas = image.Canvas();
  const TPoint origin = canvas.ViewportOrigin();
  const TRect clip = canvas.ClipRect();
  // This is the control's rect in the image's device coordinates; for example, origin (10, 5) with
  // Left 20, Top 30 and size 40 x 16 gives (30, 35, 70, 51).
  const TRect bounds{origin.X + Left(), origin.Y + Top(), origin.X + Left() + Width(), origin.Y + Top() + Height()};
  canvas.SetClipRect(RectIntersection(clip, bounds));
  canvas.SetViewportOrigin({bounds.Left, bounds.Top});

  widget_->SetText(Caption());
  widget_->Draw(image);
  if (withChildren) {
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* child = Controls(i);
      if (!child->Visible()) continue;
      if (auto* skinned = dynamic_cast<GsCustomControl*>(child)) {
        skinned->PaintToParent(image, true, false);
      } else if (auto* label = dynamic_cast<GsLabel*>(child)) {
        label->PaintToParent(image);
      } else if (auto* picture = dynamic_cast<GsImage*>(child)) {
        picture->PaintToParent(image);
      }
    }
  }

  // Restoring the caller's clip and origin keeps later siblings drawn at their own positions.
  canvas.SetClipRect(clip);
  canvas.SetViewportOrigin(origin);
}

// Losing the capture ends the press, so a later move no longer renews tracking as if the button
// were held.
void GsCustomControl::CaptureChanged() { mousePressed_ = false; }

void GsCustomControl::MouseHover(TShiftState shift, int x, int y) {
  // A held button presses once more at every hover time-out: auto-repeat.
  if (shift & ssLeft) {
    MouseDown(TMouseButton::mbLeft, shift, x, y);
  } else if (shift & ssRight) {
    MouseDown(TMouseButton::mbRight, shift, x, y);
  } else if (shift & ssMiddle) {
    MouseDown(TMouseButton::mbMiddle, shift, x, y);
  }
  TrackMouse(repeated_);
}

void GsCustomControl::MouseLeave() {
  mouseInside_ = false;
  widget_->LeaveWidget();
  OnMouseLeave(this);
}

void GsCustomControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    mousePressed_ = true;
    if (TakesFocus()) SetFocus();
  }
  widget_->RouteMouseDown(button, shift, x, y);
  TCustomControl::MouseDown(button, shift, x, y);
}

void GsCustomControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) mousePressed_ = false;
  widget_->RouteMouseUp(button, shift, x, y);
  TCustomControl::MouseUp(button, shift, x, y);
}

void GsCustomControl::MouseMove(TShiftState shift, int x, int y) {
  if (PtInControl(x, y)) {
    // While the button is held every move renews the tracking, which the
    // capture would otherwise keep from reporting the leave.
    if (!mouseInside_ || mousePressed_) {
      TrackMouse(repeated_);
      mouseInside_ = true;
      OnMouseEnter(this);
    }
  } else {
    mouseInside_ = false;
  }
  widget_->RouteMouseMove(shift, x, y);
  TCustomControl::MouseMove(shift, x, y);
}

}  // namespace gs

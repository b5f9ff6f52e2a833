// GsCustomControl: the windowed outer half of every skinned control. It owns
// the control's widget (the inner half, which holds the look and the
// interaction state), forwards its mouse input to it, tracks the mouse for
// enter, leave and the auto-repeat of a held button, and paints by letting
// the widget draw into a fresh off-screen image that is then copied to the
// control's canvas. A form composing its layered window listens to
// OnPainted, or draws its controls into its own image with PaintToParent.
//
// GsCustomButton adds the background under the control (its parent's
// rendering or a part of the form's shared background image) and the
// caption layout of its widget.
#pragma once

#include <memory>

#include "framework/CustomControl.h"
#include "framework/Mouse.h"
#include "gui/GsAlphaFormat.h"
#include "gui/GsWidget.h"

namespace gs {

class GsCustomControl : public TCustomControl {
 public:
  explicit GsCustomControl(TComponent* owner);
  ~GsCustomControl() override;

  GsWidget& Widget() const { return *widget_; }

  // Auto-repeat: while a button is held over the control, every hover
  // time-out of the system delivers one more press.
  bool Repeated() const { return repeated_; }
  void SetRepeated(bool repeated) { repeated_ = repeated; }

  // The form's shared background; not owned. The control shows the part of
  // it under its own bounds.
  const TBitmap* InputBkgnd() const { return inputBkgnd_; }
  void SetInputBkgnd(const TBitmap* background);

  // Stored for form descriptions; images are always drawn as premultiplied.
  GsAlphaFormat AlphaFormat() const { return alphaFormat_; }
  void SetAlphaFormat(GsAlphaFormat format) { alphaFormat_ = format; }

  void SetEnabled(bool enabled) override;

  // Sizes `image` to the control and renders into it; the window is not touched.
  virtual void PaintToBitmap(TBitmap& image);
  // Draws the control (and with `withChildren` its skinned children, labels
  // and images) into a container's image at the control's position. An
  // invisible control draws only when forced.
  virtual void PaintToParent(TBitmap& image, bool withChildren, bool force);
  virtual bool PtInControl(int x, int y) const;
  // Takes the widget's size, keeping the position.
  virtual void AdjustToWidget();
  // Background, widget, and with `toCanvas` the copy onto the canvas.
  virtual void Render(TBitmap& target, bool toCanvas);
  // The size the control's images want.
  virtual void GetNaturalSize(int& width, int& height);

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  // After every paint; a layered form refreshes its window from it.
  TNotifyEvent OnPainted;

 protected:
  // Called by the concrete control's constructor: the control owns the
  // widget from then on and is its host.
  void SetWidget(std::unique_ptr<GsWidget> widget);
  // For widgets whose size follows their images: the control follows them.
  void FollowWidgetSize();

  bool MousePressed() const { return mousePressed_; }
  // Controls the user works with (buttons, check boxes) take the keyboard
  // focus when pressed, as Windows' own do, so Space and Enter reach them.
  virtual bool TakesFocus() const { return false; }
  // The natural size of a control that shows `image` as its normal look.
  static void ImageSize(const TBitmap& image, int& width, int& height) {
    width = image.Width();
    height = image.Height();
  }

  void Paint() override;
  bool EraseBackground() override { return true; }  // the paint covers everything
  void CaptureChanged() override;
  void MouseHover(TShiftState shift, int x, int y) override;
  void MouseLeave() override;
  void FocusEnter() override { Invalidate(); }
  void FocusExit() override { Invalidate(); }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;

 private:
  void WidgetResized(GsWidget*) { AdjustToWidget(); }

  std::unique_ptr<GsWidget> widget_;
  bool repeated_ = false;
  const TBitmap* inputBkgnd_ = nullptr;
  GsAlphaFormat alphaFormat_ = gafDefined;
  bool mousePressed_ = false;
  bool mouseInside_ = false;
};

}  // namespace gs

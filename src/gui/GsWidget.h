// GsWidget: the window-less inner half of every skinned control. It holds the
// control's interaction state (mouse inside, the capture of a press), routes
// mouse input down to its child widgets and draws itself and its children
// into a 32-bit image. The host control (the window that owns the widget)
// feeds it mouse input in the host's client coordinates and asks it to draw;
// a widget without a parent repaints by invalidating its host.
//
// Ownership: the host control owns its top widget; a widget owns its
// children (SetParent hands a widget to its new parent) and destroys them
// with itself.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Closure.h"
#include "framework/Mouse.h"
#include "framework/Persistent.h"
#include "platform/Text.h"

class TControl;

namespace gs {

class GsWidget;

using GsWidgetOptions = std::uint8_t;
// Enabling cascades to the children, and a press or move that went to a
// child is handled by the widget too.
inline constexpr GsWidgetOptions woPropagate = 0x01;
// A check box widget keeps its state on click and never looks pressed.
inline constexpr GsWidgetOptions woReadOnly = 0x02;
// Releasing the left button does not click the widget; its host clicks it.
inline constexpr GsWidgetOptions woNoClick = 0x04;

using GsWidgetNotify = TClosure<GsWidget*>;
using GsWidgetMouseEvent = TClosure<GsWidget*, TMouseButton, TShiftState, int, int>;
using GsWidgetMouseMoveEvent = TClosure<GsWidget*, TShiftState, int, int>;

class GsWidget : public TObject {
 public:
  GsWidget() = default;
  ~GsWidget() override;

  GsWidget* Parent() const { return parent_; }
  // Moves the widget into `parent`'s children (last, so topmost), which then
  // owns it; null detaches it and hands ownership back to the caller.
  virtual void SetParent(GsWidget* parent);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GsWidget* Child(int index) const { return children_[index].get(); }

  TControl* Host() const { return host_; }
  void SetHost(TControl* host) { host_ = host; }

  GsWidgetOptions Options() const { return options_; }
  void SetOptions(GsWidgetOptions options) { options_ = options; }
  bool HasOption(GsWidgetOptions option) const { return (options_ & option) != 0; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  virtual void SetLeft(int left) { left_ = left; }
  virtual void SetTop(int top) { top_ = top; }
  virtual void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  virtual void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  // Raises OnResize when the size changed; moving raises nothing.
  void SetBounds(int left, int top, int width, int height);
  // Whether a point of the parent's system lies on the widget.
  virtual bool HitTest(int x, int y) const;

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  const String& Text() const { return text_; }
  virtual void SetText(const String& text);

  bool MouseInside() const { return mouseInside_; }
  // The widget that receives the mouse until the button goes up: a child,
  // this widget, or none.
  GsWidget* Captured() const { return captured_; }

  // Asks the host window for a repaint, through the parent chain.
  void Invalidate();

  // Draws the widget and its children at its position, within its rectangle,
  // onto the target's canvas; the canvas's origin and clip are restored.
  void Draw(TBitmap& target);

  // Mouse input in the parent's coordinates (the host's client coordinates
  // for the top widget).
  void RouteMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void RouteMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void RouteMouseMove(TShiftState shift, int x, int y);
  // The mouse entered or left the widget; leaving also leaves every child.
  void EnterWidget();
  void LeaveWidget();

  void PerformClick() { Click(); }

  GsWidgetMouseEvent OnMouseDown;
  GsWidgetMouseEvent OnMouseUp;
  GsWidgetMouseMoveEvent OnMouseMove;
  GsWidgetNotify OnResize;

 protected:
  // The widget's own look within `rect` (its own coordinates).
  virtual void Paint(TBitmap&, const TRect&) {}
  // Input hooks, in the widget's own coordinates; nothing in the base.
  virtual void MouseMove(TShiftState, int, int) {}
  virtual void MouseDown(TMouseButton, TShiftState, int, int) {}
  virtual void MouseUp(TMouseButton, TShiftState, int, int) {}
  virtual void MouseLeave() {}
  virtual void MouseEnter() {}
  virtual void Click() {}

 private:
  // The topmost visible, enabled child accepting the point (own coordinates).
  GsWidget* ChildAt(int x, int y) const;
  bool IsChild(const GsWidget* widget) const { return widget != nullptr && widget != this; }

  GsWidget* parent_ = nullptr;
  TControl* host_ = nullptr;
  std::vector<std::unique_ptr<GsWidget>> children_;
  GsWidgetOptions options_ = 0;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  String text_;
  bool mouseInside_ = false;
  GsWidget* captured_ = nullptr;
};

}  // namespace gs

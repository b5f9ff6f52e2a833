/*
 * Implements the widget tree. SetParent moves ownership of a widget between parents, and changes
 * to visibility, enabling or text ask the root widget's host to repaint. Draw recurses with the
 * canvas origin and clip moved onto each widget. Mouse input enters at the top widget and goes
 * down level by level, with each level converting the point into its own coordinates. A press
 * captures the child it went to, or the widget itself, and the release goes to that captured
 * widget wherever it happens; moving the pointer off a child calls LeaveWidget on that child,
 * which clears captures down its subtree.
 */
#include "gui/GsWidget.h"

#include <algorithm>

#include "framework/Control.h"

namespace gs {

GsWidget::~GsWidget() {
  // Children are told first, so none of them detaches itself from a list
  // that is being destroyed.
  for (auto& child : children_) child->parent_ = nullptr;
}

void GsWidget::SetParent(GsWidget* parent) {
  // Returning early on the current parent keeps the widget from being pulled out and re-appended,
  // which would change its stacking order.
  if (parent == parent_) return;
  std::unique_ptr<GsWidget> self;
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& child) { return child.get() == this; });
    // Moving the widget's own unique_ptr out of the sibling slot keeps the erase below from
    // destroying it.
    self = std::move(*it);
    siblings.erase(it);
    // The old parent must not keep routing input to a widget that is no longer its child.
    if (parent_->captured_ == this) parent_->captured_ = nullptr;
  } else {
    // A detached widget is adopted into the temporary owner, so the push_back below can move it
    // into the new parent.
    self.reset(this);
  }
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(std::move(self));
  } else {
    self.release();  // the caller owns a detached widget
  }
}

void GsWidget::SetBounds(int left, int top, int width, int height) {
  // Example: SetBounds(5, 5, 100, 20) on a 100 x 20 widget only moves it, with no OnResize;
  // SetWidth(120) raises OnResize.
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (resized) OnResize(this);
}

bool GsWidget::HitTest(int x, int y) const {
  // Right and bottom edges are exclusive: a widget at left 10 with width 20 accepts x from 10 to
  // 29.
  return left_ <= x && x < left_ + width_ && top_ <= y && y < top_ + height_;
}

void GsWidget::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Invalidate();
}

void GsWidget::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (HasOption(woPropagate)) {
    // Each child applies its own woPropagate flag to its children, and a child already in the
    // requested state stops at its early return.
    for (auto& child : children_) child->SetEnabled(enabled);
  }
  Invalidate();
}

void GsWidget::SetText(const String& text) {
  if (text == text_) return;
  text_ = text;
  Invalidate();
}

void GsWidget::Invalidate() {
  GsWidget* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  if (top->host_ != nullptr) top->host_->Invalidate();
}

void GsWidget::Draw(TBitmap& target) {
  if (!visible_) return;
  TCanvas& canvas = target.Canvas();
  const TPoint origin = canvas.ViewportOrigin();
  const TRect clip = canvas.ClipRect();

  const TRect bounds{origin.X + left_, origin.Y + top_, origin.X + left_ + width_, origin.Y + top_ + height_};
  // Intersecting with the inherited clip keeps a child inside its ancestors. Example: at origin
  // (10, 10), a child at left 5 gets origin (15, 15).
  canvas.SetClipRect(RectIntersection(clip, bounds));
  canvas.SetViewportOrigin({bounds.Left, bounds.Top});

  Paint(target, TRect{0, 0, width_, height_});
  // Later children paint over earlier ones, which matches ChildAt searching from the back.
  for (auto& child : children_) child->Draw(target);

  canvas.SetClipRect(clip);
  canvas.SetViewportOrigin(origin);
}

GsWidget* GsWidget::ChildAt(int x, int y) const {
  // The search runs back to front so the topmost child, the last in the list, wins.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    GsWidget* child = it->get();
    if (child->visible_ && child->enabled_ && child->HitTest(x, y)) return child;
  }
  return nullptr;
}

void GsWidget::RouteMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (!enabled_ || !visible_) return;
  x -= left_;
  y -= top_;
  GsWidget* const captured = captured_;

  // An existing capture wins over hit testing, so the press goes to the captured widget even
  // outside it.
  GsWidget* target = captured_ != nullptr ? captured_ : ChildAt(x, y);
  const bool toChild = IsChild(target);
  if (toChild) {
    captured_ = target;
    target->RouteMouseDown(button, shift, x, y);
  }
  if (!toChild || HasOption(woPropagate)) {
    // A press that reached no child makes this widget capture itself; with woPropagate after a
    // child press, the capture stays on the child.
    if (!toChild) captured_ = this;
    MouseDown(button, shift, x, y);
    OnMouseDown(this, button, shift, x, y);
  }
  // Comparing with the capture at entry gives at most one repaint per event, for example for a
  // pressed look.
  if (captured_ != captured) Invalidate();
}

void GsWidget::RouteMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (!enabled_ || !visible_) return;
  x -= left_;
  y -= top_;
  GsWidget* const captured = captured_;

  GsWidget* target = captured_ != nullptr ? captured_ : ChildAt(x, y);
  if (IsChild(target)) {
    target->RouteMouseUp(button, shift, x, y);
    // This level releases only after the child has released its own capture, so nested captures
    // unwind from the bottom.
    if (target->captured_ == nullptr) captured_ = nullptr;
  } else {
    // Here captured_ is either null or this widget, so a click needs a left press on this widget;
    // the release may happen anywhere.
    if (button == TMouseButton::mbLeft && captured_ != nullptr) {
      if (!HasOption(woNoClick)) PerformClick();
      captured_ = nullptr;
    }
    MouseUp(button, shift, x, y);
    OnMouseUp(this, button, shift, x, y);
  }
  if (captured_ != captured) Invalidate();
}

void GsWidget::RouteMouseMove(TShiftState shift, int x, int y) {
  if (!enabled_ || !visible_) return;
  x -= left_;
  y -= top_;
  GsWidget* const captured = captured_;

  GsWidget* target = captured_;
  // A capture lasts through a move only while the left button is held.
  if (target != nullptr && (shift & ssLeft) == 0) {
    captured_ = nullptr;
    target = nullptr;
  }
  // One pass finds the topmost hovered child and makes every other child leave. A captured child
  // stays the target outside its bounds, and when this widget captured itself, every child leaves.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    GsWidget* child = it->get();
    if (target == nullptr && child->visible_ && child->enabled_ && child->HitTest(x, y)) target = child;
    if (child != target) child->LeaveWidget();
  }
  EnterWidget();

  if (IsChild(target)) {
    target->RouteMouseMove(shift, x, y);
    // With woPropagate only the OnMouseMove event fires here, not the MouseMove hook.
    if (HasOption(woPropagate)) OnMouseMove(this, shift, x, y);
  } else {
    MouseMove(shift, x, y);
    OnMouseMove(this, shift, x, y);
  }
  if (captured_ != captured) Invalidate();
}

void GsWidget::EnterWidget() {
  if (mouseInside_) return;
  mouseInside_ = true;
  MouseEnter();
}

void GsWidget::LeaveWidget() {
  if (!mouseInside_) return;
  GsWidget* const captured = captured_;
  // Children leave first, and the capture is dropped so that the next press starts again from a
  // fresh hit test.
  for (auto& child : children_) child->LeaveWidget();
  captured_ = nullptr;
  mouseInside_ = false;
  MouseLeave();
  if (captured_ != captured) Invalidate();
}

}  // namespace gs

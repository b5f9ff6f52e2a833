/*
 * Holds the state of a control on a form: each setter returns on an unchanged value, stores the
 * new one and calls a virtual notification that subclasses override. A window-less control
 * repaints by invalidating its rectangle on the parent's window, and only while the parent has a
 * handle. Its tooltip is a tool on the parent's window keyed by the control's address, registered
 * again whenever the parent, bounds, hint or ShowHint change.
 */
#include "framework/Control.h"

#include "framework/Bitmap.h"
#include "framework/WinControl.h"
#include "platform/Machine.h"

namespace {

platform::WindowSystem& Windows() { return platform::TheMachine().windowSystem(); }

std::uintptr_t ToolIdOf(const TControl* control) { return reinterpret_cast<std::uintptr_t>(control); }

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.OnChange = TNotifyEvent(this, &TControl::FontOnChange);
}

TControl::~TControl() {
  RemoveToolTip();
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // The tooltip sits on the old parent's window, so it is dropped before the parent changes;
  // UpdateToolTip at the end adds it again on the new parent's window.
  RemoveToolTip();
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_) {
    parent_->InsertControl(this);
    TakeParentFont();
  }
  UpdateToolTip();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  platform::Rect oldBounds = BoundsRect();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  BoundsChanged(oldBounds);
}

// Converts right and bottom into a size and raises no BoundsChanged; e.g. {10,20,110,70} stores
// left 10, top 20, width 100, height 50.
void TControl::StoreBounds(const platform::Rect& bounds) {
  left_ = bounds.left;
  top_ = bounds.top;
  width_ = bounds.Width();
  height_ = bounds.Height();
}

void TControl::BoundsChanged(const platform::Rect& oldBounds) {
  // A window-less control leaves a hole where it was and appears where it is.
  if (parent_ && parent_->HandleAllocated() && visible_) {
    Windows().InvalidateRect(parent_->Handle(), &oldBounds, false);
    Invalidate();
  }
  UpdateToolTip();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  VisibleChanged();
}

// Invalidate() returns early for a hidden control, so the rectangle is invalidated directly:
// hiding must still repaint the area the control leaves.
void TControl::VisibleChanged() {
  if (parent_ && parent_->HandleAllocated()) {
    platform::Rect bounds = BoundsRect();
    Windows().InvalidateRect(parent_->Handle(), &bounds, false);
  }
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  EnabledChanged();
}

void TControl::SetCaption(const String& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  CaptionChanged();
}

void TControl::SetHint(const String& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  UpdateToolTip();
}

void TControl::SetShowHint(bool showHint) {
  if (showHint == showHint_) return;
  showHint_ = showHint;
  UpdateToolTip();
}

void TControl::SetParentFont(bool parentFont) {
  if (parentFont == parentFont_) return;
  parentFont_ = parentFont;
  TakeParentFont();
}

void TControl::TakeParentFont() {
  if (!parentFont_ || !parent_) return;
  // The flag tells FontOnChange that this change comes from the parent, so ParentFont stays on.
  takingParentFont_ = true;
  font_.Assign(parent_->Font());
  takingParentFont_ = false;
}

void TControl::FontOnChange(TObject*) {
  // A font set on the control itself ends following the parent's.
  if (!takingParentFont_) parentFont_ = false;
  FontChanged();
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Invalidate();
}

void TControl::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  AdjustSize();
}

bool TControl::CanAutoSize(int&, int&) { return false; }

void TControl::AdjustSize() {
  // CanAutoSize starts from the current size, so an override may change one dimension only;
  // SetBounds skips the call when nothing changed.
  int width = width_;
  int height = height_;
  if (autoSize_ && CanAutoSize(width, height)) SetBounds(left_, top_, width, height);
}

void TControl::Invalidate() {
  if (!visible_ || !parent_ || !parent_->HandleAllocated()) return;
  platform::Rect bounds = BoundsRect();
  Windows().InvalidateRect(parent_->Handle(), &bounds, false);
}

void TControl::Click() { OnClick(this); }

void TControl::DispatchMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && (controlStyle_ & csClickEvents)) clicked_ = true;
  MouseDown(button, shift, x, y);
}

void TControl::DispatchMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Any left release disarms the click; it clicks only inside 0..width-1 and 0..height-1, e.g. on
  // a 50-wide control x = 49 clicks but x = 50 or -1 does not.
  if (button == TMouseButton::mbLeft && clicked_) {
    clicked_ = false;
    if (x >= 0 && x < width_ && y >= 0 && y < height_) Click();
  }
  MouseUp(button, shift, x, y);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) { OnMouseUp(this, button, shift, x, y); }

void TControl::MouseMove(TShiftState shift, int x, int y) { OnMouseMove(this, shift, x, y); }

HWnd TControl::HintWindow() const { return parent_ && parent_->HandleAllocated() ? parent_->Handle() : HWnd::Null; }

void TControl::UpdateToolTip() {
  // The old entry always goes first, so emptying the hint or turning ShowHint off removes the
  // tooltip.
  RemoveToolTip();
  HWnd owner = HintWindow();
  if (!showHint_ || hint_.empty() || owner == HWnd::Null) return;
  Windows().SetToolTip(owner, ToolIdOf(this), HintArea(), hint_);
  toolTipOwner_ = owner;
}

void TControl::RemoveToolTip() {
  if (toolTipOwner_ == HWnd::Null) return;
  Windows().RemoveToolTip(toolTipOwner_, ToolIdOf(this));
  toolTipOwner_ = HWnd::Null;
}

void TControl::PreparePaintSurface(TBitmap& surface) const {
  surface.SetSize(width_, height_);
  TCanvas& canvas = surface.Canvas();
  canvas.SetViewportOrigin({});
  canvas.ResetClip();
  canvas.Font().Assign(font_);
}

/*
 * Gives a windowed control its window, created on demand, its child list kept in z-order, and the
 * routing of window events to itself, its window-less children and its parents. Handle() creates
 * the window on first use, creating the parent's window first through CreateParams and then each
 * windowed child's. Mouse events go to the captured child or the topmost visible, enabled
 * window-less child under the point; key events climb the parent chain.
 */
#include "framework/WinControl.h"

#include <algorithm>
#include <exception>

#include "framework/Application.h"
#include "framework/GraphicControl.h"
#include "platform/Assert.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace {

using platform::WindowEvent;
using platform::WindowEventKind;

platform::WindowSystem& Windows() { return platform::TheMachine().windowSystem(); }

// Folds the system's key and button flags into one TShiftState; e.g. shift held with the left
// button gives ssShift | ssLeft = 0x09.
TShiftState ShiftOf(const platform::MouseKeys& keys) {
  return (keys.shift ? ssShift : 0) | (keys.alt ? ssAlt : 0) | (keys.control ? ssCtrl : 0) | (keys.left ? ssLeft : 0) |
         (keys.right ? ssRight : 0) | (keys.middle ? ssMiddle : 0);
}

TMouseButton ButtonOf(platform::MouseButton button) {
  switch (button) {
    case platform::MouseButton::Right:
      return TMouseButton::mbRight;
    case platform::MouseButton::Middle:
      return TMouseButton::mbMiddle;
    case platform::MouseButton::Left:
      break;
  }
  return TMouseButton::mbLeft;
}

bool AnyButtonHeld(const platform::MouseKeys& keys) { return keys.left || keys.right || keys.middle; }

// Right and bottom lie outside, so {0,0,10,10} holds x = 9 but not x = 10.
bool Contains(const platform::Rect& rect, platform::Point point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Children outlive the window only detached: their owner destroys them.
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
  DestroyHandle();
}

TControl* TWinControl::Controls(int index) const {
  ASSERT(index >= 0 && index < ControlCount());
  return controls_[index];
}

HWnd TWinControl::Handle() {
  if (!HandleAllocated()) CreateHandle();
  return handle_;
}

void TWinControl::CreateParams(platform::WindowParams& params) {
  params.caption = Caption();
  params.style = WS_CHILD | WS_CLIPSIBLINGS | (Visible() ? WS_VISIBLE : 0) | (Enabled() ? 0 : WS_DISABLED);
  params.bounds = BoundsRect();
  // Asking for the parent's Handle() creates the parent's window first when it has none, so
  // windows come into being from the top down.
  params.parent = Parent() ? Parent()->Handle() : HWnd::Null;
}

void TWinControl::CreateHandle() {
  platform::WindowParams params;
  CreateParams(params);
  handle_ = Windows().MakeWindow(params, *this);
  ASSERT(handle_ != HWnd::Null);
  PlaceInZOrder();
  UpdateToolTip();
  // Windowed children get their windows now; window-less children only need their tooltips on the
  // new window.
  for (TControl* control : controls_) {
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
      windowed->Handle();
    } else {
      control->UpdateToolTip();
    }
  }
}

// Windows hit-tests sibling windows by their z-order, and a new child window
// does not land where our child order puts it. The composed image draws later
// children over earlier ones, so the window goes just below the next later
// sibling that has a window, or to the top: a click then meets the control
// the user sees.
void TWinControl::PlaceInZOrder() {
  if (!Parent()) return;
  const std::vector<TControl*>& siblings = Parent()->controls_;
  HWnd above = HWND_TOP;
  // The search starts at this control's own place, skips itself and passes over siblings with no
  // handle yet; e.g. with children A (window), B (label), C (window, created), A goes just below
  // C, and with no such later sibling it goes to the top.
  for (auto later = std::find(siblings.begin(), siblings.end(), this); later != siblings.end(); ++later) {
    auto* windowed = dynamic_cast<TWinControl*>(*later);
    if (windowed && windowed != this && windowed->HandleAllocated()) {
      above = windowed->handle_;
      break;
    }
  }
  Windows().SetWindowPos(handle_, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::DestroyHandle() {
  if (!HandleAllocated()) return;
  // The system destroys child windows with their parent; ours forget theirs first.
  for (TControl* control : controls_) {
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
      windowed->DestroyHandle();
    } else {
      control->RemoveToolTip();
    }
  }
  RemoveToolTip();
  Windows().DestroyWindow(handle_);
  handle_ = HWnd::Null;
  mouseControl_ = nullptr;
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
    // A windowed child gets its window at once only when this control already has one; otherwise
    // CreateHandle makes it later.
    if (HandleAllocated()) windowed->Handle();
  } else {
    control->Invalidate();
  }
}

void TWinControl::RemoveControl(TControl* control) {
  if (mouseControl_ == control) mouseControl_ = nullptr;
  if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
    windowed->DestroyHandle();
  } else {
    // The area is invalidated while the control is still a child, so the hole it leaves repaints.
    control->Invalidate();
    control->RemoveToolTip();
  }
  std::erase(controls_, control);
}

void TWinControl::Invalidate() {
  if (HandleAllocated()) Windows().InvalidateRect(handle_, nullptr, false);
}

void TWinControl::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  // Without a handle only the stored flag changes, and CreateParams applies WS_DISABLED when the
  // window is made.
  if (HandleAllocated()) Windows().EnableWindow(handle_, enabled);
  TControl::SetEnabled(enabled);
}

void TWinControl::TrackMouse(bool hover) {
  Windows().TrackMouseEvent(Handle(), TME_LEAVE | (hover ? TME_HOVER : 0), HOVER_DEFAULT);
}

void TWinControl::SetFocus() { Windows().SetFocus(Handle()); }

bool TWinControl::Focused() const { return HandleAllocated() && Windows().GetFocus() == handle_; }

void TWinControl::BoundsChanged(const platform::Rect&) {
  if (HandleAllocated()) {
    Windows().SetWindowPos(handle_, HWnd::Null, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  UpdateToolTip();
}

void TWinControl::VisibleChanged() {
  if (HandleAllocated()) Windows().ShowWindow(handle_, Visible() ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::CaptionChanged() {
  if (HandleAllocated()) Windows().SetWindowCaption(handle_, Caption());
  Invalidate();
}

void TWinControl::FontChanged() {
  // Each child copies the new font only when its ParentFont is on; TakeParentFont checks that
  // itself.
  for (TControl* control : controls_) control->TakeParentFont();
  Invalidate();
}

bool TWinControl::HandleWindowEvent(const WindowEvent& event) {
  // Nothing may unwind through the system's window procedure.
  try {
    return HandleEvent(event);
  } catch (...) {
    Application().HandleException(std::current_exception());
    return true;
  }
}

bool TWinControl::HandleEvent(const WindowEvent& event) {
  switch (event.kind) {
    case WindowEventKind::MouseDown:
    case WindowEventKind::MouseUp:
    case WindowEventKind::MouseMove:
      RouteMouse(event);
      return true;
    case WindowEventKind::MouseHover:
      MouseHover(ShiftOf(event.keys), event.position.x, event.position.y);
      return true;
    case WindowEventKind::MouseLeave:
      MouseLeave();
      return true;
    case WindowEventKind::CaptureChanged:
      mouseControl_ = nullptr;
      CaptureChanged();
      return false;
    case WindowEventKind::EraseBackground:
      return EraseBackground();
    case WindowEventKind::Paint:
      PaintWindow();
      PaintGraphicControls();
      return true;
    case WindowEventKind::SetCursor:
      return SetCursorAt(event.position);
    case WindowEventKind::Moved:
      StoreBounds(event.bounds);
      return false;
    case WindowEventKind::KeyPress:
      // Each control up to the top gets a turn; the first to return true stops the climb.
      for (TWinControl* control = this; control; control = control->Parent()) {
        if (control->KeyPress(event.character)) return true;
      }
      return false;
    case WindowEventKind::KeyDown:
      for (TWinControl* control = this; control; control = control->Parent()) {
        if (control->KeyDown(event.virtualKey, ShiftOf(event.keys))) return true;
      }
      return false;
    case WindowEventKind::FocusEnter:
      FocusEnter();
      return false;
    case WindowEventKind::FocusExit:
      FocusExit();
      return false;
    case WindowEventKind::Close:
    case WindowEventKind::Timer:
      break;
  }
  return false;
}

void TWinControl::PaintGraphicControls() {
  for (TControl* control : controls_) {
    auto* graphic = dynamic_cast<TGraphicControl*>(control);
    if (graphic && graphic->Visible()) graphic->PaintControl();
  }
}

TControl* TWinControl::ControlAt(platform::Point point) {
  // Children are searched last first, matching the drawing order where later ones lie on top;
  // windowed children are skipped since their own windows get their input, and with no hit the
  // control itself is the target.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* control = *it;
    if (dynamic_cast<TWinControl*>(control)) continue;
    if (control->Visible() && control->Enabled() && Contains(control->BoundsRect(), point)) return control;
  }
  return this;
}

// While a child holds the mouse it receives every event, even outside its bounds, so a drag that
// leaves it still reports to it.
TControl* TWinControl::MouseTarget(platform::Point point) { return mouseControl_ ? mouseControl_ : ControlAt(point); }

void TWinControl::RouteMouse(const WindowEvent& event) {
  TControl* target = MouseTarget(event.position);
  int x = event.position.x;
  int y = event.position.y;
  // Coordinates become the child's own; e.g. a point (30,15) over a label at (20,10) arrives as
  // (10,5).
  if (target != this) {
    x -= target->Left();
    y -= target->Top();
  }
  TShiftState shift = ShiftOf(event.keys);
  switch (event.kind) {
    case WindowEventKind::MouseDown:
      // Only a capturing style holds the mouse; the window takes capture so moves and the release
      // arrive here even from outside it.
      if (target->ControlStyle() & csCaptureMouse) {
        if (target != this) mouseControl_ = target;
        if (Windows().GetCapture() != handle_) Windows().SetCapture(handle_);
      }
      target->DispatchMouseDown(ButtonOf(event.button), shift, x, y);
      break;
    case WindowEventKind::MouseUp:
      // The release ends the capture once no button is left held.
      if (!AnyButtonHeld(event.keys)) {
        mouseControl_ = nullptr;
        if (Windows().GetCapture() == handle_) Windows().ReleaseCapture();
      }
      // The target was chosen before the hold ended, so the control that got the press also gets
      // its release.
      target->DispatchMouseUp(ButtonOf(event.button), shift, x, y);
      break;
    default:
      target->DispatchMouseMove(shift, x, y);
      break;
  }
}

bool TWinControl::SetCursorAt(platform::Point point) {
  if (ControlAt(point)->Cursor() != TCursor::crHandPoint) return false;
  Windows().SetSystemCursor(IDC_HAND);
  return true;
}

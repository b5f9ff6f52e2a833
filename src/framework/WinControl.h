// TWinControl: a control with a native window of its own, made through the
// WindowSystem port when first needed (its parent's window first). It keeps
// its child controls in order and routes its window's events: mouse input to
// itself or to the window-less child under the mouse (which keeps it while a
// button is held), cursor requests, paints, erasing, capture loss, hover and
// leave. An exception escaping any handler ends at the application's error
// box. The control owns its window; its children belong to their owners.
#pragma once

#include <vector>

#include "framework/Control.h"
#include "platform/WindowSystem.h"

class TWinControl : public TControl, private platform::WindowListener {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // The control's window, created on first use.
  HWnd Handle();
  bool HandleAllocated() const { return handle_ != HWnd::Null; }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const;

  void Invalidate() override;
  void SetEnabled(bool enabled) override;

  // Mouse tracking for this control's window: a leave, and with `hover` a
  // hover time-out too, after the system's default hover time.
  void TrackMouse(bool hover);

  // Gives the control's window the keyboard focus.
  void SetFocus();
  bool Focused() const;

 protected:
  // What CreateWindowExW is given: a visible-as-set child window of the parent.
  virtual void CreateParams(platform::WindowParams& params);
  // The control's window procedure: true when the event was handled.
  virtual bool HandleEvent(const platform::WindowEvent& event);

  // Paint of the window (WM_PAINT); nothing to do in a plain windowed control.
  virtual void PaintWindow() {}
  // WM_ERASEBKGND: true when the control erased (or refuses to erase) itself.
  virtual bool EraseBackground() { return false; }
  virtual void CaptureChanged() {}
  virtual void MouseHover(TShiftState, int, int) {}
  virtual void MouseLeave() {}
  // A character typed while the window, or a window inside it that left the
  // character alone, has the keyboard focus; true when it was used. So a
  // form hears the keys its focused control has no use for.
  virtual bool KeyPress(char16_t) { return false; }
  // A key pressed (a virtual-key code) with the Shift, Ctrl and Alt state,
  // handed up the same way; keys nobody uses get the system's handling
  // (Alt+F4 closes the window).
  virtual bool KeyDown(std::uint16_t, TShiftState) { return false; }
  // The window gained or lost the keyboard focus.
  virtual void FocusEnter() {}
  virtual void FocusExit() {}

  void BoundsChanged(const platform::Rect& oldBounds) override;
  void VisibleChanged() override;
  void CaptionChanged() override;
  void FontChanged() override;
  HWnd HintWindow() const override { return handle_; }
  platform::Rect HintArea() const override { return {0, 0, Width(), Height()}; }

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

  void CreateHandle();
  void PlaceInZOrder();
  void DestroyHandle();
  bool HandleWindowEvent(const platform::WindowEvent& event) override;
  void PaintGraphicControls();
  // The window-less child under a point of the client area, or this control.
  TControl* ControlAt(platform::Point point);
  TControl* MouseTarget(platform::Point point);
  void RouteMouse(const platform::WindowEvent& event);
  bool SetCursorAt(platform::Point point);

  HWnd handle_ = HWnd::Null;
  std::vector<TControl*> controls_;
  // The window-less child that received the press and keeps the mouse.
  TControl* mouseControl_ = nullptr;
};

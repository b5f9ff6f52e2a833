/*
 * Implements the headless window system: windows live in a map keyed by handle, and every event
 * reaches a window's listener at once through Deliver, which throws for an unknown handle. Test
 * input and port calls both end up in Deliver. Some calls only record what they were asked, such
 * as sent messages, message boxes, mouse tracking and layered pushes, and tests read those vectors
 * back. PumpMessage turns the loop in a fixed order: posted actions, then the quit, then paints,
 * then timers. Timers run on the simulated clock now_, which FireNextTimer and AdvanceTime move
 * forward.
 */
#include "headless/HeadlessWindowSystem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/WindowsConstants.h"

namespace headless {

using platform::MouseButton;
using platform::WindowEvent;
using platform::WindowEventKind;

namespace {

// The simulated machine's one screen.

}  // namespace

std::uint32_t LayeredPush::Pixel(int x, int y) const {
  // Pixels are stored four bytes each in blue, green, red, alpha order, so the offset is (y *
  // width + x) * 4. For example, bytes 0x10, 0x20, 0x30, 0xFF come out as 0xFF302010.
  const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

const Window* HeadlessWindowSystem::Find(HWnd window) const {
  auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : &found->second;
}

Window* HeadlessWindowSystem::FindWindow(HWnd window) { return const_cast<Window*>(Find(window)); }

bool HeadlessWindowSystem::IsShown(HWnd window) const {
  // Walks from the window up through its parents and stops at the first window without WS_CHILD. A
  // top-level window counts as shown when it is visible. A hidden window anywhere on the way, or a
  // parent handle that is not found, gives false.
  for (const Window* w = Find(window); w; w = Find(w->params.parent)) {
    if (!w->visible) return false;
    if (!(w->params.style & WS_CHILD)) return true;
  }
  return false;
}

bool HeadlessWindowSystem::Deliver(HWnd window, const WindowEvent& event) {
  Window* target = FindWindow(window);
  // An unknown handle throws std::logic_error instead of returning false, so the test fails at the
  // call that went wrong.
  if (!target) throw std::logic_error("event for a window that does not exist");
  return target->listener->HandleWindowEvent(event);
}

void HeadlessWindowSystem::DeliverMouse(HWnd window, WindowEventKind kind, MouseButton button, int x, int y) {
  WindowEvent event;
  event.kind = kind;
  event.button = button;
  // Press and Release set Held before this runs, so a MouseDown of the left button already reports
  // left as held and its MouseUp reports it as released.
  event.keys = buttons_;
  event.position = {x, y};
  // Like the system: input goes to the window holding the capture, in its coordinates.
  if (capture_ != HWnd::Null && capture_ != window) {
    platform::Rect from, to;
    GetWindowRect(window, from);
    GetWindowRect(capture_, to);
    // Converts through screen rectangles. A point (5, 5) in a window at screen (100, 50), with the
    // capture window at (80, 40), arrives as (25, 15).
    event.position = {x + from.left - to.left, y + from.top - to.top};
    window = capture_;
  }
  Deliver(window, event);
}

// Hands back a reference so callers can set the flag. Left, and any value not listed, maps to
// buttons_.left.
bool& HeadlessWindowSystem::Held(MouseButton button) {
  switch (button) {
    case MouseButton::Right:
      return buttons_.right;
    case MouseButton::Middle:
      return buttons_.middle;
    case MouseButton::Left:
      break;
  }
  return buttons_.left;
}

void HeadlessWindowSystem::PressMouse(HWnd window, MouseButton button, int x, int y) {
  Held(button) = true;
  DeliverMouse(window, WindowEventKind::MouseDown, button, x, y);
}

void HeadlessWindowSystem::ReleaseMouse(HWnd window, MouseButton button, int x, int y) {
  Held(button) = false;
  DeliverMouse(window, WindowEventKind::MouseUp, button, x, y);
}

void HeadlessWindowSystem::MoveMouse(HWnd window, int x, int y) {
  // A move has no button of its own; Left only fills the field, and the real button state travels
  // in keys.
  DeliverMouse(window, WindowEventKind::MouseMove, MouseButton::Left, x, y);
}

void HeadlessWindowSystem::HoverMouse(HWnd window, int x, int y) {
  WindowEvent event;
  event.kind = WindowEventKind::MouseHover;
  // Hover carries the button state but no button. Neither hover nor leave is redirected to the
  // capture window.
  event.keys = buttons_;
  event.position = {x, y};
  Deliver(window, event);
}

void HeadlessWindowSystem::LeaveMouse(HWnd window) {
  WindowEvent event;
  event.kind = WindowEventKind::MouseLeave;
  Deliver(window, event);
}

void HeadlessWindowSystem::ClickMouse(HWnd window, int x, int y) {
  PressMouse(window, MouseButton::Left, x, y);
  ReleaseMouse(window, MouseButton::Left, x, y);
}

void HeadlessWindowSystem::MoveWindowByUser(HWnd window, int x, int y) {
  Window* target = FindWindow(window);
  platform::Rect& bounds = target->params.bounds;
  // Keeps the width and height and moves the origin only; a child's bounds stay relative to its
  // parent.
  bounds = {x, y, x + bounds.Width(), y + bounds.Height()};
  WindowEvent event;
  event.kind = WindowEventKind::Moved;
  event.bounds = bounds;
  Deliver(window, event);
}

bool HeadlessWindowSystem::HasPendingPaint() const {
  // Counts only windows that are invalid and also shown; an invalid hidden window waits until it
  // is shown.
  return std::any_of(windows_.begin(), windows_.end(),
                     [this](const auto& entry) { return entry.second.invalid && IsShown(entry.first); });
}

void HeadlessWindowSystem::RunPendingPaints() {
  // Handles grow with creation, so parents come before their children.
  while (HasPendingPaint()) {
    for (auto& [handle, window] : windows_) {
      if (!window.invalid || !IsShown(handle)) continue;
      // The flag is cleared before delivery. A handler that invalidates its window again gets a
      // second paint on a later pass.
      window.invalid = false;
      WindowEvent erase;
      erase.kind = WindowEventKind::EraseBackground;
      Deliver(handle, erase);
      WindowEvent paint;
      paint.kind = WindowEventKind::Paint;
      Deliver(handle, paint);
      break;
    }
  }
}

void HeadlessWindowSystem::AdvanceTime(std::uint32_t milliseconds) {
  // The end time is fixed before any timer fires. For example, with now_ at 0 and a 30 ms timer,
  // AdvanceTime(100) fires at 30, 60 and 90, then leaves now_ at 100 with the next firing due at
  // 120.
  std::uint64_t end = now_ + milliseconds;
  for (;;) {
    auto next = std::min_element(timers_.begin(), timers_.end(),
                                 [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
    if (next == timers_.end() || next->second.due > end) break;
    FireNextTimer();
  }
  now_ = end;
}

void HeadlessWindowSystem::FireNextTimer() {
  auto next = std::min_element(timers_.begin(), timers_.end(),
                               [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
  // max keeps the clock from going back when an overdue timer fires. The next firing is counted
  // from now_, so an overdue timer fires once, not once for each period it missed.
  now_ = std::max(now_, next->second.due);
  next->second.due = now_ + next->second.interval;
  WindowEvent event;
  event.kind = WindowEventKind::Timer;
  // A timer key pairs the window (first) with the timer id (second).
  event.timerId = next->first.second;
  Deliver(next->first.first, event);
}

const ToolTip* HeadlessWindowSystem::FindToolTip(HWnd owner, std::uintptr_t toolId) const {
  auto found = toolTips_.find({owner, toolId});
  return found == toolTips_.end() ? nullptr : &found->second;
}

HWnd HeadlessWindowSystem::MakeWindow(const platform::WindowParams& params, platform::WindowListener& listener) {
  // A parent handle that does not exist makes creation fail with HWnd::Null; Null itself means no
  // parent.
  if (params.parent != HWnd::Null && !Exists(params.parent)) return HWnd::Null;
  HWnd handle = static_cast<HWnd>(nextHandle_);
  // Handles are 0x100, 0x104, 0x108 and so on, always increasing, so std::map order follows
  // creation order.
  nextHandle_ += 4;
  Window& window = windows_[handle];
  window.params = params;
  window.listener = &listener;
  window.visible = (params.style & WS_VISIBLE) != 0;
  window.enabled = (params.style & WS_DISABLED) == 0;
  // A new window starts invalid, so it gets its first paint once it and its ancestors are shown.
  window.invalid = true;
  return handle;
}

bool HeadlessWindowSystem::DestroyWindow(HWnd window) {
  if (!Exists(window)) return false;
  // Child windows go with their parent, as on Windows.
  std::vector<HWnd> children;
  for (const auto& [handle, w] : windows_) {
    if (w.params.parent == window && (w.params.style & WS_CHILD)) children.push_back(handle);
  }
  for (HWnd child : children) DestroyWindow(child);
  windows_.erase(window);
  // Timers and tooltips of the window go with it. Capture and focus are cleared without
  // CaptureChanged or FocusExit events. Recorded history such as sent_ and trackings_ is kept.
  std::erase_if(timers_, [window](const auto& entry) { return entry.first.first == window; });
  std::erase_if(toolTips_, [window](const auto& entry) { return entry.first.first == window; });
  if (capture_ == window) capture_ = HWnd::Null;
  if (focus_ == window) focus_ = HWnd::Null;
  return true;
}

bool HeadlessWindowSystem::SetWindowPos(HWnd window, HWnd insertAfter, int x, int y, int width, int height,
                                        std::uint32_t flags) {
  Window* target = FindWindow(window);
  if (!target) return false;
  platform::Rect& bounds = target->params.bounds;
  // The move keeps the size, and the resize that follows keeps the new origin. A call with both
  // SWP_NOMOVE and SWP_NOSIZE still reports Moved.
  if (!(flags & SWP_NOMOVE)) bounds = {x, y, x + bounds.Width(), y + bounds.Height()};
  if (!(flags & SWP_NOSIZE)) bounds = {bounds.left, bounds.top, bounds.left + width, bounds.top + height};
  // HWND_TOPMOST only adds WS_EX_TOPMOST; no other insertAfter value removes it.
  if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOPMOST) target->params.exStyle |= WS_EX_TOPMOST;
  WindowEvent event;
  event.kind = WindowEventKind::Moved;
  event.bounds = bounds;
  Deliver(window, event);
  return true;
}

bool HeadlessWindowSystem::ShowWindow(HWnd window, int command) {
  Window* target = FindWindow(window);
  if (!target) return false;
  bool wasVisible = target->visible;
  // Any command other than SW_HIDE shows the window. The return value is the previous visibility,
  // as ShowWindow reports it.
  target->visible = command != SW_HIDE;
  if (target->visible && !wasVisible) target->invalid = true;
  // A top-level window shown is activated; one hidden while it or a window
  // inside it has the focus hands the focus to its owner.
  if (!(target->params.style & WS_CHILD)) {
    // Only SW_SHOW and SW_SHOWNORMAL take the focus; other show commands leave it where it is.
    if (target->visible && !wasVisible && (command == SW_SHOW || command == SW_SHOWNORMAL)) {
      SetFocus(window);
    } else if (!target->visible && focus_ != HWnd::Null && IsWithin(focus_, window)) {
      // For a top-level window, params.parent is its owner. If that is Null, the focus is simply
      // cleared.
      SetFocus(target->params.parent);
    }
  }
  return wasVisible;
}

HWnd HeadlessWindowSystem::SetFocus(HWnd window) {
  // Null is accepted and removes the focus. focus_ changes before either event, so handlers
  // already see the new focus.
  if (window != HWnd::Null && !Exists(window)) return HWnd::Null;
  HWnd previous = focus_;
  if (previous == window) return previous;
  focus_ = window;
  WindowEvent event;
  if (previous != HWnd::Null && Exists(previous)) {
    event.kind = WindowEventKind::FocusExit;
    Deliver(previous, event);
  }
  if (window != HWnd::Null) {
    event.kind = WindowEventKind::FocusEnter;
    Deliver(window, event);
  }
  return previous;
}

bool HeadlessWindowSystem::IsWithin(HWnd window, HWnd ancestor) const {
  while (window != HWnd::Null) {
    if (window == ancestor) return true;
    const Window* w = Find(window);
    // The climb stops at a window without WS_CHILD, so a top-level window owned by `ancestor` does
    // not count as inside it.
    if (!w || !(w->params.style & WS_CHILD)) return false;
    window = w->params.parent;
  }
  return false;
}

bool HeadlessWindowSystem::PressKey(std::uint16_t virtualKey, platform::MouseKeys keys) {
  // Returns false when nothing has the focus. Otherwise it returns whatever the listener returns.
  if (focus_ == HWnd::Null) return false;
  WindowEvent event;
  event.kind = WindowEventKind::KeyDown;
  event.virtualKey = virtualKey;
  event.keys = keys;
  return Deliver(focus_, event);
}

void HeadlessWindowSystem::TypeCharacter(char16_t character) {
  if (focus_ == HWnd::Null) return;
  WindowEvent event;
  event.kind = WindowEventKind::KeyPress;
  event.character = character;
  Deliver(focus_, event);
}

bool HeadlessWindowSystem::EnableWindow(HWnd window, bool enable) {
  Window* target = FindWindow(window);
  if (!target) return false;
  bool wasDisabled = !target->enabled;
  target->enabled = enable;
  // Returns the previous disabled state, like EnableWindow. No event is sent.
  return wasDisabled;
}

bool HeadlessWindowSystem::GetWindowRect(HWnd window, platform::Rect& rect) {
  const Window* target = Find(window);
  if (!target) return false;
  rect = target->params.bounds;
  // Child bounds are in the parent's client area; a borderless parent's
  // client area starts at its window corner.
  for (const Window* w = target; w->params.style & WS_CHILD;) {
    w = Find(w->params.parent);
    rect = {rect.left + w->params.bounds.left, rect.top + w->params.bounds.top, rect.right + w->params.bounds.left,
            rect.bottom + w->params.bounds.top};
  }
  return true;
}

bool HeadlessWindowSystem::SetWindowCaption(HWnd window, const String& caption) {
  Window* target = FindWindow(window);
  if (!target) return false;
  target->params.caption = caption;
  return true;
}

std::int32_t HeadlessWindowSystem::WindowLong(HWnd window, int index) {
  const Window* target = Find(window);
  if (!target) return 0;
  if (index == GWL_STYLE) {
    // Visibility and enabling are kept in their own flags. GWL_STYLE rebuilds WS_VISIBLE and
    // WS_DISABLED from them, and any index other than GWL_STYLE or GWL_EXSTYLE reads 0.
    return static_cast<std::int32_t>(target->params.style | (target->visible ? WS_VISIBLE : 0) |
                                     (target->enabled ? 0 : WS_DISABLED));
  }
  return index == GWL_EXSTYLE ? static_cast<std::int32_t>(target->params.exStyle) : 0;
}

std::int32_t HeadlessWindowSystem::ChangeWindowLong(HWnd window, int index, std::int32_t value) {
  Window* target = FindWindow(window);
  if (!target) return 0;
  std::int32_t previous = WindowLong(window, index);
  // Those two bits are stripped on write, so ChangeWindowLong cannot show, hide, enable or disable
  // a window.
  if (index == GWL_STYLE) target->params.style = static_cast<std::uint32_t>(value) & ~(WS_VISIBLE | WS_DISABLED);
  if (index == GWL_EXSTYLE) target->params.exStyle = static_cast<std::uint32_t>(value);
  return previous;
}

// The rectangle and the erase flag are ignored; the whole window is marked for repaint.
bool HeadlessWindowSystem::InvalidateRect(HWnd window, const platform::Rect*, bool) {
  Window* target = FindWindow(window);
  if (!target) return false;
  target->invalid = true;
  return true;
}

HWnd HeadlessWindowSystem::SetCapture(HWnd window) {
  HWnd previous = capture_;
  capture_ = window;
  // Only a holder that loses the capture to a different window gets CaptureChanged; taking it
  // again for the same window sends nothing.
  if (previous != HWnd::Null && previous != window) {
    WindowEvent event;
    event.kind = WindowEventKind::CaptureChanged;
    Deliver(previous, event);
  }
  return previous;
}

bool HeadlessWindowSystem::ReleaseCapture() {
  HWnd previous = capture_;
  capture_ = HWnd::Null;
  if (previous != HWnd::Null && Exists(previous)) {
    WindowEvent event;
    event.kind = WindowEventKind::CaptureChanged;
    Deliver(previous, event);
  }
  return true;
}

bool HeadlessWindowSystem::TrackMouseEvent(HWnd window, std::uint32_t flags, std::uint32_t hoverTime) {
  if (!Exists(window)) return false;
  trackings_.push_back({window, flags, hoverTime});
  return true;
}

std::intptr_t HeadlessWindowSystem::SendWindowMessage(HWnd window, std::uint32_t message, std::uintptr_t wParam,
                                                      std::intptr_t lParam) {
  // The message is not given to the listener. It is recorded, and the result is always 0.
  sent_.push_back({window, message, wParam, lParam});
  return 0;
}

bool HeadlessWindowSystem::PostWindowMessage(HWnd window, std::uint32_t message, std::uintptr_t wParam,
                                             std::intptr_t lParam) {
  if (!Exists(window)) return false;
  // The window is checked again when the action runs, since it may be destroyed between posting
  // and pumping. Messages other than WM_CLOSE show up in SentMessages only after a pump.
  queue_.push_back([this, window, message, wParam, lParam] {
    if (!Exists(window)) return;
    if (message != WM_CLOSE) {
      sent_.push_back({window, message, wParam, lParam});
      return;
    }
    WindowEvent event;
    event.kind = WindowEventKind::Close;
    // Unhandled, WM_CLOSE destroys the window.
    if (!Deliver(window, event)) DestroyWindow(window);
  });
  return true;
}

std::uintptr_t HeadlessWindowSystem::SetTimer(HWnd window, std::uintptr_t id, std::uint32_t milliseconds) {
  if (!Exists(window)) return 0;
  // Setting an existing id again replaces its interval and counts from now_. The first firing
  // comes at now_ + milliseconds.
  timers_[{window, id}] = {milliseconds, now_ + milliseconds};
  return id;
}

bool HeadlessWindowSystem::KillTimer(HWnd window, std::uintptr_t id) { return timers_.erase({window, id}) > 0; }

bool HeadlessWindowSystem::PumpMessage() {
  // As GetMessageW: posted messages first, then the quit, then paints, then timers.
  if (!queue_.empty()) {
    // The action is moved out and popped before it runs, so it can post further actions without
    // disturbing the queue's front.
    std::function<void()> action = std::move(queue_.front());
    queue_.pop_front();
    action();
  } else if (quitPosted_) {
    quitPosted_ = false;
    return false;
  } else if (HasPendingPaint()) {
    RunPendingPaints();
  } else if (!timers_.empty()) {
    FireNextTimer();
  } else {
    throw std::logic_error("the message loop waits for input that no test will post");
  }
  return true;
}

int HeadlessWindowSystem::GetSystemMetrics(int index) {
  if (index == SM_CXSCREEN) return screenWidth_;
  if (index == SM_CYSCREEN) return screenHeight_;
  return 0;
}

int HeadlessWindowSystem::ShowMessageBox(HWnd owner, const String& text, const String& caption, std::uint32_t type) {
  messageBoxes_.push_back({owner, text, caption, type});
  // Every box is recorded and answered IDOK, whatever its type asks.
  return IDOK;
}

void HeadlessWindowSystem::SetToolTip(HWnd owner, std::uintptr_t toolId, const platform::Rect& area,
                                      const String& text) {
  // A tooltip for a missing owner is dropped; the same owner and id replace an earlier one.
  if (Exists(owner)) toolTips_[{owner, toolId}] = {area, text};
}

void HeadlessWindowSystem::RemoveToolTip(HWnd owner, std::uintptr_t toolId) { toolTips_.erase({owner, toolId}); }

bool HeadlessWindowSystem::PushLayeredImage(platform::ExportedFunction update, HWnd window, platform::Point destination,
                                            HBitmap image, platform::Point size, std::uint32_t colorKey,
                                            const platform::BlendFunction& blend, std::uint32_t flags) {
  int width = 0, height = 0, bitsPerPixel = 0;
  // Refuses a null update function, a missing window, an unknown bitmap, and below, a size that
  // differs from the bitmap's.
  if (!update || !Exists(window) || !bitmaps_.BitmapSize(image, width, height, bitsPerPixel)) return false;
  if (size.x != width || size.y != height) return false;
  LayeredPush push{window, destination, width, height, bitsPerPixel, {}, colorKey, blend, flags, std::nullopt};
  // Four bytes per pixel whatever bitsPerPixel is. The read must return every row (height) or the
  // push is refused and nothing is recorded.
  push.pixels.resize(static_cast<size_t>(width) * height * 4);
  if (bitmaps_.ReadBitmapPixels(image, width, height, push.pixels.data()) != height) return false;
  pushes_.push_back(std::move(push));
  return true;
}

bool HeadlessWindowSystem::PushLayeredImagePart(platform::ExportedFunction updateIndirect, HWnd window,
                                                platform::Point destination, HBitmap image, platform::Point size,
                                                std::uint32_t colorKey, const platform::BlendFunction& blend,
                                                std::uint32_t flags, const platform::Rect& dirty) {
  // A part reaching outside the image is the caller's mistake: refused, so
  // the tests see it.
  if (dirty.left < 0 || dirty.top < 0 || dirty.right > size.x || dirty.bottom > size.y || dirty.left > dirty.right ||
      dirty.top > dirty.bottom) {
    return false;
  }
  if (!PushLayeredImage(updateIndirect, window, destination, image, size, colorKey, blend, flags)) return false;
  // A partial push is recorded as the whole image plus its dirty rectangle, which a whole push
  // leaves as nullopt.
  pushes_.back().dirty = dirty;
  return true;
}

}  // namespace headless

// The window system of the native tests: windows are records of what was
// asked (bounds, styles, visibility, enabling, caption, parent), nothing is
// shown. A test delivers mouse input and other events to a window's listener,
// runs the pending paints, and reads what the program did: capture, mouse
// tracking, cursors, sent messages, timers, message boxes (all answered OK), tooltips and every
// image pushed to a layered window. Timers run on a simulated clock that the
// message loop advances when it has nothing else to do.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/WindowSystem.h"
#include "platform/WindowsConstants.h"

namespace headless {

struct Window {
  platform::WindowParams params;
  platform::WindowListener* listener = nullptr;
  bool visible = false;
  bool enabled = true;
  bool invalid = false;
};

struct SentMessage {
  HWnd window;
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
};

struct MessageBox {
  HWnd owner;
  String text;
  String caption;
  std::uint32_t type;
};

struct ToolTip {
  platform::Rect area;
  String text;
};

struct LayeredPush {
  HWnd window;
  platform::Point destination;
  int width;
  int height;
  int bitsPerPixel;                  // of the bitmap pushed
  std::vector<std::uint8_t> pixels;  // as read back at 32 bits: blue-green-red-alpha, rows top-down
  std::uint32_t colorKey;
  platform::BlendFunction blend;
  std::uint32_t flags;
  // The part said to have changed; none for a push of the whole image.
  std::optional<platform::Rect> dirty;
  // The pixel at (x, y) as 0xAARRGGBB.
  std::uint32_t Pixel(int x, int y) const;
};

struct MouseTracking {
  HWnd window;
  std::uint32_t flags;
  std::uint32_t hoverTime;
};

class HeadlessWindowSystem final : public platform::WindowSystem {
 public:
  // Layered windows read their pictures out of `bitmaps`, as the system
  // reads the bitmap selected into the memory context.
  explicit HeadlessWindowSystem(platform::Bitmaps& bitmaps) : bitmaps_(bitmaps) {}

  // --- what a test does ---
  // Delivers an event to a window's listener; true when it was handled.
  bool Deliver(HWnd window, const platform::WindowEvent& event);
  // Mouse input with the button state a real mouse would report.
  void PressMouse(HWnd window, platform::MouseButton button, int x, int y);
  void ReleaseMouse(HWnd window, platform::MouseButton button, int x, int y);
  void MoveMouse(HWnd window, int x, int y);
  void HoverMouse(HWnd window, int x, int y);
  void LeaveMouse(HWnd window);
  // Left press and release at one point.
  void ClickMouse(HWnd window, int x, int y);
  // A character typed on the keyboard, delivered to the focused window.
  void TypeCharacter(char16_t character);
  // A key pressed with Shift, Ctrl or Alt as `keys` says, delivered to the
  // focused window; true when it was handled.
  bool PressKey(std::uint16_t virtualKey, platform::MouseKeys keys = {});
  // The user moves a window (as the system's drag does): new bounds, reported.
  void MoveWindowByUser(HWnd window, int x, int y);
  // Paints every visible window that was invalidated, parents first.
  void RunPendingPaints();
  // Runs `action` when the message loop next turns, as posted input would.
  void Post(std::function<void()> action) { queue_.push_back(std::move(action)); }
  void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
  // Fires every timer due within `milliseconds` of simulated time, in order.
  void AdvanceTime(std::uint32_t milliseconds);

  // --- what a test reads ---
  const Window* Find(HWnd window) const;
  bool Exists(HWnd window) const { return Find(window) != nullptr; }
  // Visible with all its ancestors.
  bool IsShown(HWnd window) const;
  HWnd Capture() const { return capture_; }
  HWnd Focus() const { return focus_; }
  std::uint32_t Cursor() const { return cursor_; }
  std::uint64_t Now() const { return now_; }
  const std::vector<SentMessage>& SentMessages() const { return sent_; }
  const std::vector<MessageBox>& MessageBoxes() const { return messageBoxes_; }
  const std::vector<MouseTracking>& Trackings() const { return trackings_; }
  const std::vector<LayeredPush>& LayeredPushes() const { return pushes_; }
  const ToolTip* FindToolTip(HWnd owner, std::uintptr_t toolId) const;

  // --- the port ---
  HWnd MakeWindow(const platform::WindowParams& params, platform::WindowListener& listener) override;
  bool DestroyWindow(HWnd window) override;
  bool SetWindowPos(HWnd window, HWnd insertAfter, int x, int y, int width, int height, std::uint32_t flags) override;
  bool ShowWindow(HWnd window, int command) override;
  bool EnableWindow(HWnd window, bool enable) override;
  bool GetWindowRect(HWnd window, platform::Rect& rect) override;
  bool SetWindowCaption(HWnd window, const String& caption) override;
  std::int32_t WindowLong(HWnd window, int index) override;
  std::int32_t ChangeWindowLong(HWnd window, int index, std::int32_t value) override;
  bool InvalidateRect(HWnd window, const platform::Rect* rect, bool erase) override;
  HWnd SetCapture(HWnd window) override;
  bool ReleaseCapture() override;
  HWnd GetCapture() override { return capture_; }
  HWnd SetFocus(HWnd window) override;
  HWnd GetFocus() override { return focus_; }
  bool TrackMouseEvent(HWnd window, std::uint32_t flags, std::uint32_t hoverTime) override;
  void SetSystemCursor(std::uint32_t id) override { cursor_ = id; }
  std::intptr_t SendWindowMessage(HWnd window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override;
  bool PostWindowMessage(HWnd window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  std::uintptr_t SetTimer(HWnd window, std::uintptr_t id, std::uint32_t milliseconds) override;
  bool KillTimer(HWnd window, std::uintptr_t id) override;
  // Runs the next posted action; with none, ends the loop if a quit was
  // posted, else runs the pending paints, else the next timer. A loop with nothing left to do would wait for ever on a
  // real machine; here it fails the test instead.
  bool PumpMessage() override;
  void PostQuitMessage(int) override { quitPosted_ = true; }
  int GetSystemMetrics(int index) override;
  // Windows' default scheme: the grey text is 0x6D6D6D, anything else black.
  std::uint32_t GetSysColor(int index) override { return index == COLOR_GRAYTEXT ? GrayTextColor : 0; }
  static constexpr std::uint32_t GrayTextColor = 0x6D6D6D;
  int ShowMessageBox(HWnd owner, const String& text, const String& caption, std::uint32_t type) override;
  void SetToolTip(HWnd owner, std::uintptr_t toolId, const platform::Rect& area, const String& text) override;
  void RemoveToolTip(HWnd owner, std::uintptr_t toolId) override;
  bool PushLayeredImagePart(platform::ExportedFunction updateIndirect, HWnd window, platform::Point destination,
                            HBitmap image, platform::Point size, std::uint32_t colorKey,
                            const platform::BlendFunction& blend, std::uint32_t flags,
                            const platform::Rect& dirty) override;
  bool PushLayeredImage(platform::ExportedFunction update, HWnd window, platform::Point destination, HBitmap image,
                        platform::Point size, std::uint32_t colorKey, const platform::BlendFunction& blend,
                        std::uint32_t flags) override;

 private:
  struct Timer {
    std::uint32_t interval;
    std::uint64_t due;
  };
  using TimerKey = std::pair<HWnd, std::uintptr_t>;

  Window* FindWindow(HWnd window);
  bool HasPendingPaint() const;
  // Whether `window` is `ancestor` or lies inside it.
  bool IsWithin(HWnd window, HWnd ancestor) const;
  void FireNextTimer();
  // The flag of a button in the state mouse messages report.
  bool& Held(platform::MouseButton button);
  void DeliverMouse(HWnd window, platform::WindowEventKind kind, platform::MouseButton button, int x, int y);

  platform::Bitmaps& bitmaps_;
  std::map<HWnd, Window> windows_;
  std::uintptr_t nextHandle_ = 0x100;
  HWnd capture_ = HWnd::Null;
  HWnd focus_ = HWnd::Null;
  int screenWidth_ = 1280;
  int screenHeight_ = 1024;
  std::uint32_t cursor_ = 0;
  platform::MouseKeys buttons_;
  std::deque<std::function<void()>> queue_;
  bool quitPosted_ = false;
  std::map<TimerKey, Timer> timers_;
  std::uint64_t now_ = 0;
  std::vector<SentMessage> sent_;
  std::vector<MessageBox> messageBoxes_;
  std::vector<MouseTracking> trackings_;
  std::map<std::pair<HWnd, std::uintptr_t>, ToolTip> toolTips_;
  std::vector<LayeredPush> pushes_;
};

}  // namespace headless

// Port: native windows as the component framework sees them. Each call has the
// shape and the results of the user32 function it stands for; the framework
// above decides which calls happen in which order. The adapter's window
// procedure translates the messages a window receives into WindowEvents in
// one place and hands them to the window's listener, which the window system
// never owns. Coordinates: window bounds in screen pixels for top-level
// windows and in the parent's client pixels for child windows; event
// positions in the receiving window's client pixels.
#pragma once

#include <cstdint>

#include "platform/Bitmaps.h"
#include "platform/Modules.h"
#include "platform/Text.h"

enum class HWnd : std::uintptr_t { Null = 0 };

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

// BLENDFUNCTION, field for field.
struct BlendFunction {
  std::uint8_t blendOp = 0;
  std::uint8_t blendFlags = 0;
  std::uint8_t sourceConstantAlpha = 255;
  std::uint8_t alphaFormat = 0;
};

enum class MouseButton { Left, Right, Middle };

// The key and button flags of a mouse message (MK_* of its wParam, plus Alt).
struct MouseKeys {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool left = false;
  bool right = false;
  bool middle = false;
};

enum class WindowEventKind {
  MouseDown,        // WM_xBUTTONDOWN
  MouseUp,          // WM_xBUTTONUP
  MouseMove,        // WM_MOUSEMOVE
  MouseHover,       // WM_MOUSEHOVER
  MouseLeave,       // WM_MOUSELEAVE
  CaptureChanged,   // WM_CAPTURECHANGED
  EraseBackground,  // WM_ERASEBKGND; handled means "answered 1, nothing erased"
  Paint,            // WM_PAINT, between BeginPaint and EndPaint
  SetCursor,        // WM_SETCURSOR over the client area; handled means a cursor was set
  Close,            // WM_CLOSE; handled means the window is not destroyed
  Timer,            // WM_TIMER; `timerId` says which
  Moved,            // WM_WINDOWPOSCHANGED; `bounds` is the new window rectangle
  KeyPress,         // WM_CHAR; `character` is the UTF-16 unit typed
  KeyDown,          // WM_KEYDOWN, WM_SYSKEYDOWN; `virtualKey`, with Shift, Ctrl and Alt in `keys`
  FocusEnter,       // WM_SETFOCUS
  FocusExit,        // WM_KILLFOCUS
};

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::Paint;
  MouseButton button = MouseButton::Left;
  MouseKeys keys;
  Point position;
  std::uintptr_t timerId = 0;
  Rect bounds;
  char16_t character = 0;
  std::uint16_t virtualKey = 0;
};

class WindowListener {
 public:
  // True when the event was handled and the system's default handling
  // (DefWindowProcW) must not run. Must not throw: nothing may unwind
  // through the system's window procedure.
  virtual bool HandleWindowEvent(const WindowEvent& event) = 0;

 protected:
  ~WindowListener() = default;
};

// What CreateWindowExW is given. `parent` is the parent of a child window or
// the owner of a top-level one.
struct WindowParams {
  String caption;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  Rect bounds;
  HWnd parent = HWnd::Null;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // As CreateWindowExW with the program's one window class; HWnd::Null on failure.
  virtual HWnd MakeWindow(const WindowParams& params, WindowListener& listener) = 0;
  // As DestroyWindow, except that the listener hears nothing from the window
  // any more: it is usually half destroyed itself when it asks.
  virtual bool DestroyWindow(HWnd window) = 0;

  virtual bool SetWindowPos(HWnd window, HWnd insertAfter, int x, int y, int width, int height,
                            std::uint32_t flags) = 0;
  virtual bool ShowWindow(HWnd window, int command) = 0;
  virtual bool EnableWindow(HWnd window, bool enable) = 0;
  virtual bool GetWindowRect(HWnd window, Rect& rect) = 0;
  virtual bool SetWindowCaption(HWnd window, const String& caption) = 0;
  // GetWindowLongW and SetWindowLongW; the setter returns the previous value.
  virtual std::int32_t WindowLong(HWnd window, int index) = 0;
  virtual std::int32_t ChangeWindowLong(HWnd window, int index, std::int32_t value) = 0;

  // As InvalidateRect; a null rectangle means the whole client area.
  virtual bool InvalidateRect(HWnd window, const Rect* rect, bool erase) = 0;

  virtual HWnd SetCapture(HWnd window) = 0;
  virtual bool ReleaseCapture() = 0;
  virtual HWnd GetCapture() = 0;
  // SetFocus and GetFocus: the window that receives the keyboard's
  // characters. Showing a top-level window activates it and gives it the
  // focus; hiding it hands the focus back to its owner.
  virtual HWnd SetFocus(HWnd window) = 0;
  virtual HWnd GetFocus() = 0;
  // As TrackMouseEvent with a TRACKMOUSEEVENT for `window`.
  virtual bool TrackMouseEvent(HWnd window, std::uint32_t flags, std::uint32_t hoverTime) = 0;
  // LoadCursorW(null, id) then SetCursor; `id` is a system cursor (IDC_ARROW, IDC_HAND).
  virtual void SetSystemCursor(std::uint32_t id) = 0;

  // SendMessageW and PostMessageW.
  virtual std::intptr_t SendWindowMessage(HWnd window, std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam) = 0;
  virtual bool PostWindowMessage(HWnd window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) = 0;

  virtual std::uintptr_t SetTimer(HWnd window, std::uintptr_t id, std::uint32_t milliseconds) = 0;
  virtual bool KillTimer(HWnd window, std::uintptr_t id) = 0;

  // One turn of the message loop: GetMessageW, TranslateMessage,
  // DispatchMessageW. False when the message was WM_QUIT.
  virtual bool PumpMessage() = 0;
  virtual void PostQuitMessage(int exitCode) = 0;

  virtual int GetSystemMetrics(int index) = 0;
  // GetSysColor: a system colour (COLOR_*) as 0x00BBGGRR.
  virtual std::uint32_t GetSysColor(int index) = 0;
  // As MessageBoxW; returns the button's id (IDOK, ...).
  virtual int ShowMessageBox(HWnd owner, const String& text, const String& caption, std::uint32_t type) = 0;

  // A tooltip for the rectangle `area` of `owner`'s client area, told apart
  // from the owner's other tooltips by `toolId` (TTM_ADDTOOLW, TTM_DELTOOLW).
  virtual void SetToolTip(HWnd owner, std::uintptr_t toolId, const Rect& area, const String& text) = 0;
  virtual void RemoveToolTip(HWnd owner, std::uintptr_t toolId) = 0;

  // The UpdateLayeredWindow call through the function found by name in
  // user32 (`update`): the screen context of `window`, a memory context with
  // `image` selected, the window at `destination` in screen pixels, `size`
  // (the image's), source (0, 0), `colorKey`, `blend`, `flags`. The caller
  // keeps the image.
  virtual bool PushLayeredImage(ExportedFunction update, HWnd window, Point destination, HBitmap image, Point size,
                                std::uint32_t colorKey, const BlendFunction& blend, std::uint32_t flags) = 0;
  // The same push through UpdateLayeredWindowIndirect (`updateIndirect`,
  // found by name in user32) with `dirty`, in image pixels, as the only part
  // of the window that changed since the last push: the window keeps what
  // it showed outside it.
  virtual bool PushLayeredImagePart(ExportedFunction updateIndirect, HWnd window, Point destination, HBitmap image,
                                    Point size, std::uint32_t colorKey, const BlendFunction& blend, std::uint32_t flags,
                                    const Rect& dirty) = 0;
};

}  // namespace platform

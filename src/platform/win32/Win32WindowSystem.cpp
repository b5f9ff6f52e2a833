/*
 * Creates Win32 windows of one registered class and turns their messages into platform
 * WindowEvents. MakeWindow passes the listener as the creation parameter. WindowProcedure stores
 * it in GWLP_USERDATA on WM_NCCREATE and hands each later message to Translate, which picks an On*
 * helper to build the event. An empty optional from a helper sends the message on to
 * DefWindowProcW; a value becomes the procedure's result. The other members wrap single user32
 * calls, plus a lazily created tooltip window and scoped DCs for layered-window updates.
 */
#include "platform/win32/Win32WindowSystem.h"

#include "platform/win32/NativeWindows.h"

#include <commctrl.h>
#include <windowsx.h>

#include <functional>
#include <optional>

#include "platform/win32/WideText.h"

namespace win32 {
namespace {

using platform::WindowEvent;
using platform::WindowEventKind;
using platform::WindowListener;

constexpr wchar_t WindowClassName[] = L"TunaraWindow";

// HWnd carries a window handle as an integer; these convert it through ULONG_PTR in each
// direction.
HWND Native(HWnd window) { return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(window)); }
HWnd Ours(HWND window) { return static_cast<HWnd>(reinterpret_cast<ULONG_PTR>(window)); }

// Null until WM_NCCREATE stores the listener and again after DestroyWindow clears it; meanwhile
// messages skip translation entirely.
WindowListener* ListenerOf(HWND window) {
  return reinterpret_cast<WindowListener*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// wParam carries the button, Shift and Ctrl flags but no Alt flag, so Alt is read from the current
// key state, where a negative GetKeyState result means down.
platform::MouseKeys KeysOf(WPARAM wParam) {
  platform::MouseKeys keys;
  keys.shift = (wParam & MK_SHIFT) != 0;
  keys.control = (wParam & MK_CONTROL) != 0;
  keys.alt = GetKeyState(VK_MENU) < 0;
  keys.left = (wParam & MK_LBUTTON) != 0;
  keys.right = (wParam & MK_RBUTTON) != 0;
  keys.middle = (wParam & MK_MBUTTON) != 0;
  return keys;
}

WindowEvent MouseEvent(WindowEventKind kind, platform::MouseButton button, WPARAM wParam, LPARAM lParam) {
  WindowEvent event;
  event.kind = kind;
  event.button = button;
  event.keys = KeysOf(wParam);
  // Signed: with the mouse captured, positions left of or above the window are negative.
  event.position = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return event;
}

// Maps each mouse message to a kind and button. Moves and hovers report MouseButton::Left although
// no button changed; keys tells which buttons are actually held.
std::optional<LRESULT> OnMouse(WindowListener& listener, UINT message, WPARAM wParam, LPARAM lParam) {
  using platform::MouseButton;
  WindowEvent event;
  switch (message) {
    case WM_LBUTTONDOWN:
      event = MouseEvent(WindowEventKind::MouseDown, MouseButton::Left, wParam, lParam);
      break;
    case WM_RBUTTONDOWN:
      event = MouseEvent(WindowEventKind::MouseDown, MouseButton::Right, wParam, lParam);
      break;
    case WM_MBUTTONDOWN:
      event = MouseEvent(WindowEventKind::MouseDown, MouseButton::Middle, wParam, lParam);
      break;
    case WM_LBUTTONUP:
      event = MouseEvent(WindowEventKind::MouseUp, MouseButton::Left, wParam, lParam);
      break;
    case WM_RBUTTONUP:
      event = MouseEvent(WindowEventKind::MouseUp, MouseButton::Right, wParam, lParam);
      break;
    case WM_MBUTTONUP:
      event = MouseEvent(WindowEventKind::MouseUp, MouseButton::Middle, wParam, lParam);
      break;
    case WM_MOUSEMOVE:
      event = MouseEvent(WindowEventKind::MouseMove, MouseButton::Left, wParam, lParam);
      break;
    default:  // WM_MOUSEHOVER, the one other message routed here
      event = MouseEvent(WindowEventKind::MouseHover, MouseButton::Left, wParam, lParam);
      break;
  }
  // A handled mouse message returns 0; otherwise DefWindowProcW receives it.
  if (listener.HandleWindowEvent(event)) return 0;
  return std::nullopt;
}

// For events that carry only their kind. handledResult is what the window procedure returns when
// the listener takes the event, e.g. 1 for WM_ERASEBKGND to say the background is already erased.
std::optional<LRESULT> OnSimple(WindowListener& listener, WindowEventKind kind, LRESULT handledResult) {
  WindowEvent event;
  event.kind = kind;
  if (listener.HandleWindowEvent(event)) return handledResult;
  return std::nullopt;
}

std::optional<LRESULT> OnChar(WindowListener& listener, WPARAM wParam) {
  WindowEvent event;
  event.kind = WindowEventKind::KeyPress;
  // With a W window procedure, wParam is one UTF-16 unit, so a character outside the BMP arrives
  // as two KeyPress events, one per surrogate.
  event.character = static_cast<char16_t>(wParam);
  if (listener.HandleWindowEvent(event)) return 0;
  return std::nullopt;
}

std::optional<LRESULT> OnKeyDown(WindowListener& listener, WPARAM wParam, LPARAM lParam) {
  constexpr LPARAM AltHeld = 1 << 29;  // the context code of a key message
  WindowEvent event;
  event.kind = WindowEventKind::KeyDown;
  event.virtualKey = static_cast<std::uint16_t>(wParam);
  // Shift and Ctrl come from the key state as of this message. Alt comes from bit 29 of lParam,
  // which WM_SYSKEYDOWN sets while Alt is held.
  event.keys.shift = GetKeyState(VK_SHIFT) < 0;
  event.keys.control = GetKeyState(VK_CONTROL) < 0;
  event.keys.alt = (lParam & AltHeld) != 0;
  if (listener.HandleWindowEvent(event)) return 0;
  return std::nullopt;
}

// Always pairs BeginPaint with EndPaint and returns 0, whatever the listener answers. This
// validates the update region; without it, WM_PAINT would keep arriving.
std::optional<LRESULT> OnPaint(HWND window, WindowListener& listener) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  WindowEvent event;
  event.kind = WindowEventKind::Paint;
  listener.HandleWindowEvent(event);
  EndPaint(window, &paint);
  return 0;
}

std::optional<LRESULT> OnSetCursor(HWND window, WindowListener& listener, WPARAM wParam, LPARAM lParam) {
  // Only for our own client area; children and the frame choose their own.
  if (reinterpret_cast<HWND>(wParam) != window || LOWORD(lParam) != HTCLIENT) return std::nullopt;
  // WM_SETCURSOR carries no position, so the cursor is read now and converted to client
  // coordinates.
  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(window, &cursor);
  WindowEvent event;
  event.kind = WindowEventKind::SetCursor;
  event.position = {cursor.x, cursor.y};
  // TRUE tells Windows the cursor is set and stops further processing; otherwise DefWindowProcW
  // applies the class's arrow cursor.
  if (listener.HandleWindowEvent(event)) return TRUE;
  return std::nullopt;
}

std::optional<LRESULT> OnTimer(WindowListener& listener, WPARAM wParam) {
  WindowEvent event;
  event.kind = WindowEventKind::Timer;
  event.timerId = wParam;
  if (listener.HandleWindowEvent(event)) return 0;
  return std::nullopt;
}

std::optional<LRESULT> OnPositionChanged(WindowListener& listener, LPARAM lParam) {
  // lParam points at the new WINDOWPOS. Bounds are built as position plus size, e.g. x = 10 and cx
  // = 200 give left 10 and right 210.
  const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
  WindowEvent event;
  event.kind = WindowEventKind::Moved;
  event.bounds = {position->x, position->y, position->x + position->cx, position->y + position->cy};
  // Whether the listener handles the event does not change the result.
  listener.HandleWindowEvent(event);
  // The default handling still sends WM_SIZE and WM_MOVE.
  return std::nullopt;
}

// Translates only the messages listed. Anything else, and any event the listener declines, falls
// through to DefWindowProcW in the caller.
std::optional<LRESULT> Translate(HWND window, WindowListener& listener, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEHOVER:
      return OnMouse(listener, message, wParam, lParam);
    case WM_MOUSELEAVE:
      return OnSimple(listener, WindowEventKind::MouseLeave, 0);
    case WM_CAPTURECHANGED:
      return OnSimple(listener, WindowEventKind::CaptureChanged, 0);
    case WM_CHAR:
      return OnChar(listener, wParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return OnKeyDown(listener, wParam, lParam);
    case WM_SETFOCUS:
      return OnSimple(listener, WindowEventKind::FocusEnter, 0);
    case WM_KILLFOCUS:
      return OnSimple(listener, WindowEventKind::FocusExit, 0);
    case WM_ERASEBKGND:
      return OnSimple(listener, WindowEventKind::EraseBackground, 1);
    case WM_CLOSE:
      return OnSimple(listener, WindowEventKind::Close, 0);
    case WM_PAINT:
      return OnPaint(window, listener);
    case WM_SETCURSOR:
      return OnSetCursor(window, listener, wParam, lParam);
    case WM_TIMER:
      return OnTimer(listener, wParam);
    case WM_WINDOWPOSCHANGED:
      return OnPositionChanged(listener, lParam);
    default:
      return std::nullopt;
  }
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The listener arrives as lpCreateParams of CreateWindowExW. Storing it here makes it available
  // to WM_NCCREATE itself and to every later message. Messages sent earlier, such as
  // WM_GETMINMAXINFO, find no listener and get only the default handling.
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  if (WindowListener* listener = ListenerOf(window)) {
    if (std::optional<LRESULT> result = Translate(window, *listener, message, wParam, lParam)) return *result;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Registers the program's window class on first use; false if that failed.
bool WindowClassRegistered() {
  // A function-local static runs the registration once, with initialisation made thread-safe by
  // the language, and caches the outcome, so a failed registration is not retried.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = WindowClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  return registered;
}

// Owners of the GDI objects one layered update needs, released in reverse order.
struct ScreenContext {
  // The window whose DC was obtained; ReleaseDC needs it again.
  HWND window;
  // Null when GetDC failed, in which case nothing is released.
  HDC dc;
  ~ScreenContext() {
    if (dc) ReleaseDC(window, dc);
  }
};
// Deletes the memory DC; null means CreateCompatibleDC failed.
struct MemoryContext {
  HDC dc;
  ~MemoryContext() {
    if (dc) DeleteDC(dc);
  }
};
// Restores the DC's previous object so the caller's bitmap is no longer selected when the memory
// DC is deleted.
struct Selection {
  HDC dc;
  HGDIOBJ previous;
  ~Selection() { SelectObject(dc, previous); }
};

using UpdateLayeredWindowFunction = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                                  DWORD);
using UpdateLayeredWindowIndirectFunction = BOOL(WINAPI*)(HWND, const UPDATELAYEREDWINDOWINFO*);

// The screen context of `window` and a memory context with `image` selected,
// for as long as `push` runs.
bool PushWithContexts(HWnd window, HBitmap image, const std::function<bool(HWND, HDC, HDC)>& push) {
  HWND native = Native(window);
  ScreenContext screen{native, GetDC(native)};
  if (!screen.dc) return false;
  // Declared after screen, so teardown runs selection, then memory DC, then screen DC: the reverse
  // of acquisition.
  MemoryContext memory{CreateCompatibleDC(screen.dc)};
  if (!memory.dc) return false;
  // The HBitmap integer is widened back into an HBITMAP the same way Native does for windows.
  Selection selection{memory.dc, SelectObject(memory.dc, reinterpret_cast<HBITMAP>(static_cast<ULONG_PTR>(image)))};
  // push's answer is the overall result; the guards unwind after it returns.
  return push(native, screen.dc, memory.dc);
}

}  // namespace

// Only the tooltip window is owned here; windows from MakeWindow are destroyed through
// DestroyWindow.
Win32WindowSystem::~Win32WindowSystem() {
  if (toolTip_ != HWnd::Null) ::DestroyWindow(Native(toolTip_));
}

HWnd Win32WindowSystem::MakeWindow(const platform::WindowParams& params, platform::WindowListener& listener) {
  if (!WindowClassRegistered()) return HWnd::Null;
  const platform::Rect& bounds = params.bounds;
  // Width and height come from the Rect, and &listener becomes lpCreateParams. The listener must
  // outlive the window, because its address stays in the window data until DestroyWindow.
  HWND window = CreateWindowExW(params.exStyle, WindowClassName, Wide(params.caption), params.style, bounds.left,
                                bounds.top, bounds.Width(), bounds.Height(), Native(params.parent), nullptr,
                                GetModuleHandleW(nullptr), &listener);
  return Ours(window);
}

bool Win32WindowSystem::DestroyWindow(HWnd window) {
  // Cleared first so the messages sent during destruction, such as WM_DESTROY, reach only
  // DefWindowProcW and never the listener.
  SetWindowLongPtrW(Native(window), GWLP_USERDATA, 0);
  return ::DestroyWindow(Native(window)) != FALSE;
}

bool Win32WindowSystem::SetWindowPos(HWnd window, HWnd insertAfter, int x, int y, int width, int height,
                                     std::uint32_t flags) {
  return ::SetWindowPos(Native(window), Native(insertAfter), x, y, width, height, flags) != FALSE;
}

bool Win32WindowSystem::ShowWindow(HWnd window, int command) { return ::ShowWindow(Native(window), command) != FALSE; }

bool Win32WindowSystem::EnableWindow(HWnd window, bool enable) {
  return ::EnableWindow(Native(window), enable ? TRUE : FALSE) != FALSE;
}

bool Win32WindowSystem::GetWindowRect(HWnd window, platform::Rect& rect) {
  RECT native;
  if (!::GetWindowRect(Native(window), &native)) return false;
  rect = {native.left, native.top, native.right, native.bottom};
  return true;
}

bool Win32WindowSystem::SetWindowCaption(HWnd window, const String& caption) {
  return SetWindowTextW(Native(window), Wide(caption)) != FALSE;
}

std::int32_t Win32WindowSystem::WindowLong(HWnd window, int index) { return GetWindowLongW(Native(window), index); }

std::int32_t Win32WindowSystem::ChangeWindowLong(HWnd window, int index, std::int32_t value) {
  return SetWindowLongW(Native(window), index, value);
}

bool Win32WindowSystem::InvalidateRect(HWnd window, const platform::Rect* rect, bool erase) {
  RECT native;
  // native stays unset when rect is null, but then null is passed instead, which invalidates the
  // whole client area.
  if (rect) native = {rect->left, rect->top, rect->right, rect->bottom};
  return ::InvalidateRect(Native(window), rect ? &native : nullptr, erase ? TRUE : FALSE) != FALSE;
}

// Returns the window that held the capture before, converted to HWnd.
HWnd Win32WindowSystem::SetCapture(HWnd window) { return Ours(::SetCapture(Native(window))); }

bool Win32WindowSystem::ReleaseCapture() { return ::ReleaseCapture() != FALSE; }

HWnd Win32WindowSystem::GetCapture() { return Ours(::GetCapture()); }

HWnd Win32WindowSystem::SetFocus(HWnd window) { return Ours(::SetFocus(Native(window))); }

HWnd Win32WindowSystem::GetFocus() { return Ours(::GetFocus()); }

bool Win32WindowSystem::TrackMouseEvent(HWnd window, std::uint32_t flags, std::uint32_t hoverTime) {
  TRACKMOUSEEVENT tracking{};
  tracking.cbSize = sizeof tracking;
  tracking.dwFlags = flags;
  tracking.hwndTrack = Native(window);
  tracking.dwHoverTime = hoverTime;
  return ::TrackMouseEvent(&tracking) != FALSE;
}

// id is a numeric system cursor id; MAKEINTRESOURCEW puts it in the resource-name form that
// LoadCursorW takes for shared cursors.
void Win32WindowSystem::SetSystemCursor(std::uint32_t id) { ::SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(id))); }

std::intptr_t Win32WindowSystem::SendWindowMessage(HWnd window, std::uint32_t message, std::uintptr_t wParam,
                                                   std::intptr_t lParam) {
  return SendMessageW(Native(window), message, wParam, lParam);
}

bool Win32WindowSystem::PostWindowMessage(HWnd window, std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
  return PostMessageW(Native(window), message, wParam, lParam) != FALSE;
}

std::uintptr_t Win32WindowSystem::SetTimer(HWnd window, std::uintptr_t id, std::uint32_t milliseconds) {
  // With no callback, each expiry posts WM_TIMER to the window, which OnTimer reports as a Timer
  // event carrying this id.
  return ::SetTimer(Native(window), id, milliseconds, nullptr);
}

bool Win32WindowSystem::KillTimer(HWnd window, std::uintptr_t id) { return ::KillTimer(Native(window), id) != FALSE; }

bool Win32WindowSystem::PumpMessage() {
  MSG message;
  // -1 is an error, 0 is WM_QUIT: either way the loop is over.
  if (GetMessageW(&message, nullptr, 0, 0) <= 0) return false;
  // TranslateMessage generates WM_CHAR from key messages, and OnChar depends on it for KeyPress
  // events.
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

void Win32WindowSystem::PostQuitMessage(int exitCode) { ::PostQuitMessage(exitCode); }

int Win32WindowSystem::GetSystemMetrics(int index) { return ::GetSystemMetrics(index); }

std::uint32_t Win32WindowSystem::GetSysColor(int index) { return ::GetSysColor(index); }

int Win32WindowSystem::ShowMessageBox(HWnd owner, const String& text, const String& caption, std::uint32_t type) {
  // An empty caption becomes null, and MessageBoxW then shows its default title.
  return MessageBoxW(Native(owner), Wide(text), caption.empty() ? nullptr : Wide(caption), type);
}

HWnd Win32WindowSystem::ToolTipWindow() {
  // Common controls are initialised first so the tooltip class exists; this runs once, until a
  // tooltip window has been stored.
  if (toolTip_ == HWnd::Null) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // TTS_ALWAYSTIP shows tips even when the owner is inactive; TTS_NOPREFIX keeps ampersands in
    // the text literal.
    toolTip_ = Ours(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr));
  }
  return toolTip_;
}

void Win32WindowSystem::SetToolTip(HWnd owner, std::uintptr_t toolId, const platform::Rect& area, const String& text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // TTF_SUBCLASS lets the tooltip watch the owner's mouse messages itself, so nothing here has to
  // relay them.
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = Native(owner);
  tool.uId = toolId;
  tool.rect = {area.left, area.top, area.right, area.bottom};
  // lpszText is a non-const pointer, so it points into a local copy rather than into the caller's
  // string.
  String copy = text;
  tool.lpszText = const_cast<wchar_t*>(Wide(copy));
  HWND toolTip = Native(ToolTipWindow());
  // Deleting first turns the call into add-or-replace: a tool with the same owner and id is
  // replaced instead of added twice.
  SendMessageW(toolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32WindowSystem::RemoveToolTip(HWnd owner, std::uintptr_t toolId) {
  // With no tooltip window yet, there are no tools to remove.
  if (toolTip_ == HWnd::Null) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = Native(owner);
  tool.uId = toolId;
  SendMessageW(Native(toolTip_), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

bool Win32WindowSystem::PushLayeredImage(platform::ExportedFunction update, HWnd window, platform::Point destination,
                                         HBitmap image, platform::Point size, std::uint32_t colorKey,
                                         const platform::BlendFunction& blend, std::uint32_t flags) {
  return PushWithContexts(window, image, [&](HWND native, HDC screen, HDC memory) {
    POINT target{destination.x, destination.y};
    SIZE extent{size.x, size.y};
    POINT source{0, 0};
    BLENDFUNCTION function{blend.blendOp, blend.blendFlags, blend.sourceConstantAlpha, blend.alphaFormat};
    // update must be the address of UpdateLayeredWindow, resolved by the caller; it is cast to
    // that signature here and called with the whole bitmap from its origin.
    auto updateLayeredWindow = reinterpret_cast<UpdateLayeredWindowFunction>(update);
    return updateLayeredWindow(native, screen, &target, &extent, memory, &source, colorKey, &function, flags) != FALSE;
  });
}

bool Win32WindowSystem::PushLayeredImagePart(platform::ExportedFunction updateIndirect, HWnd window,
                                             platform::Point destination, HBitmap image, platform::Point size,
                                             std::uint32_t colorKey, const platform::BlendFunction& blend,
                                             std::uint32_t flags, const platform::Rect& dirty) {
  return PushWithContexts(window, image, [&](HWND native, HDC screen, HDC memory) {
    POINT target{destination.x, destination.y};
    SIZE extent{size.x, size.y};
    POINT source{0, 0};
    BLENDFUNCTION function{blend.blendOp, blend.blendFlags, blend.sourceConstantAlpha, blend.alphaFormat};
    RECT changed{dirty.left, dirty.top, dirty.right, dirty.bottom};
    // Fields follow UPDATELAYEREDWINDOWINFO: struct size, screen DC, target, extent, source DC,
    // source point, key, blend, flags, dirty rectangle.
    UPDATELAYEREDWINDOWINFO info{sizeof info, screen, &target, &extent, memory, &source, colorKey, &function, flags,
                                 &changed};
    // updateIndirect must be the address of UpdateLayeredWindowIndirect, resolved by the caller
    // and cast to that signature.
    auto update = reinterpret_cast<UpdateLayeredWindowIndirectFunction>(updateIndirect);
    return update(native, &info) != FALSE;
  });
}


}  // namespace win32

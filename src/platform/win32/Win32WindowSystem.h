// Win32 adapter of the window system port: real windows of one window class
// whose window procedure translates messages into WindowEvents for the
// listener given at creation, and one tooltip window for every hint.
#pragma once

#include "platform/WindowSystem.h"

namespace win32 {

// Final implementation of platform::WindowSystem. Copying is deleted because an instance owns the
// tooltip window, which its destructor destroys.
class Win32WindowSystem final : public platform::WindowSystem {
 public:
  Win32WindowSystem() = default;
  ~Win32WindowSystem() override;
  Win32WindowSystem(const Win32WindowSystem&) = delete;
  Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

  // The listener is kept by address in the new window and gets its events until DestroyWindow.
  // Returns HWnd::Null if the window class could not be registered.
  HWnd MakeWindow(const platform::WindowParams& params, platform::WindowListener& listener) override;
  // Detaches the listener before destroying the window, so no events reach it during teardown.
  bool DestroyWindow(HWnd window) override;
  bool SetWindowPos(HWnd window, HWnd insertAfter, int x, int y, int width, int height, std::uint32_t flags) override;
  bool ShowWindow(HWnd window, int command) override;
  bool EnableWindow(HWnd window, bool enable) override;
  bool GetWindowRect(HWnd window, platform::Rect& rect) override;
  bool SetWindowCaption(HWnd window, const String& caption) override;
  std::int32_t WindowLong(HWnd window, int index) override;
  // Writes a 32-bit window value and returns the previous one, as SetWindowLongW does.
  std::int32_t ChangeWindowLong(HWnd window, int index, std::int32_t value) override;
  bool InvalidateRect(HWnd window, const platform::Rect* rect, bool erase) override;
  // Returns the window that held the mouse capture before.
  HWnd SetCapture(HWnd window) override;
  bool ReleaseCapture() override;
  HWnd GetCapture() override;
  HWnd SetFocus(HWnd window) override;
  HWnd GetFocus() override;
  bool TrackMouseEvent(HWnd window, std::uint32_t flags, std::uint32_t hoverTime) override;
  void SetSystemCursor(std::uint32_t id) override;
  std::intptr_t SendWindowMessage(HWnd window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override;
  bool PostWindowMessage(HWnd window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  std::uintptr_t SetTimer(HWnd window, std::uintptr_t id, std::uint32_t milliseconds) override;
  bool KillTimer(HWnd window, std::uintptr_t id) override;
  // Dispatches one message; returns false once WM_QUIT arrives or GetMessageW fails, which ends
  // the loop.
  bool PumpMessage() override;
  void PostQuitMessage(int exitCode) override;
  int GetSystemMetrics(int index) override;
  std::uint32_t GetSysColor(int index) override;
  int ShowMessageBox(HWnd owner, const String& text, const String& caption, std::uint32_t type) override;
  // Adds or replaces the hint for the pair (owner, toolId) over area, creating the shared tooltip
  // window on first use.
  void SetToolTip(HWnd owner, std::uintptr_t toolId, const platform::Rect& area, const String& text) override;
  void RemoveToolTip(HWnd owner, std::uintptr_t toolId) override;
  // Both layered pushes take the caller-resolved address of the user32 function they call and
  // select image into a memory DC only while that call runs.
  bool PushLayeredImagePart(platform::ExportedFunction updateIndirect, HWnd window, platform::Point destination,
                            HBitmap image, platform::Point size, std::uint32_t colorKey,
                            const platform::BlendFunction& blend, std::uint32_t flags,
                            const platform::Rect& dirty) override;
  bool PushLayeredImage(platform::ExportedFunction update, HWnd window, platform::Point destination, HBitmap image,
                        platform::Point size, std::uint32_t colorKey, const platform::BlendFunction& blend,
                        std::uint32_t flags) override;

 private:
  // Creates the tooltip window on the first call and returns the stored one afterwards.
  HWnd ToolTipWindow();

  // Null until the first SetToolTip; the destructor destroys it if set.
  HWnd toolTip_ = HWnd::Null;
};

}  // namespace win32

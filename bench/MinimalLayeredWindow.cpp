// The least a program can do to show what Tunara.exe shows first: decode
// one 780 x 620 PNG (the skin's backdrop, beside it in resource\) and show
// it as a per-pixel-alpha layered window, then wait for WM_CLOSE. The
// reference for startup_timing.
#include "platform/win32/NativeWindows.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/Bitmap.h"
#include "imagehelper/PngDecoder.h"

namespace {

// The folder is everything up to the last backslash of the module path; with no backslash, rfind
// gives npos, and npos + 1 wraps to 0, leaving just resource\BG.png.
std::wstring BackdropPath() {
  wchar_t self[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length);
  return path.substr(0, path.rfind(L'\\') + 1) + L"resource\\BG.png";
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Posting the quit message makes GetMessageW return 0 and ends the loop; WM_CLOSE goes to
  // DefWindowProcW, which destroys the window.
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  std::ifstream file(std::filesystem::path(BackdropPath()), std::ios::binary);
  std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  TBitmap image;
  if (!DecodePng(png.data(), png.size(), image)) return 1;
  const int width = image.Width(), height = image.Height();

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so its row y matches the image's ScanLine(y).
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return 1;
  // Premultiplied, as a layered window takes it.
  auto* target = static_cast<std::uint8_t*>(bits);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* p = image.ScanLine(y);
    for (int x = 0; x < width; ++x, p += 4, target += 4) {
      // Integer division truncates: a channel of 200 at alpha 128 gives 200 * 128 / 255 = 100.
      target[0] = static_cast<std::uint8_t>(p[0] * p[3] / 255);
      target[1] = static_cast<std::uint8_t>(p[1] * p[3] / 255);
      target[2] = static_cast<std::uint8_t>(p[2] * p[3] / 255);
      target[3] = p[3];
    }
  }

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"MinimalLayeredWindow";
  RegisterClassW(&windowClass);
  // Centered on the primary screen, with no frame or caption.
  HWND window = CreateWindowExW(WS_EX_LAYERED, windowClass.lpszClassName, L"Minimal layered window", WS_POPUP,
                                (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                                width, height, nullptr, nullptr, instance, nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  POINT source{0, 0};
  SIZE size{width, height};
  // Constant alpha 255 leaves the per-pixel alpha of the premultiplied bits as the only
  // transparency.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // With no destination point the window keeps its place from CreateWindowExW; the image is pushed
  // before ShowWindow, so the window has its image as soon as it is visible.
  UpdateLayeredWindow(window, screen, nullptr, &size, memory, &source, 0, &blend, ULW_ALPHA);
  // The bitmap is selected out before the DC is deleted, and kept until the message loop ends.
  SelectObject(memory, previous);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  ShowWindow(window, SW_SHOW);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(bitmap);
  return 0;
}

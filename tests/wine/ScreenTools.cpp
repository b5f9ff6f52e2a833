/*
 * Drives real input and reads back the screen for the Wine tests. Mouse and keyboard events go
 * through SendInput, each followed by 50 ms of message pumping so the target window handles it
 * before the next step. Captures copy a screen rectangle through a temporary DIB section into RGB
 * rows that can be sampled, compared with a small tolerance, or written as PNG files beside the
 * executable. Skin bitmaps are sampled directly to learn the colour a look puts on the screen and
 * a point where several looks differ.
 */
#include "wine/ScreenTools.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "system/ExecutableFolder.h"
#include "wine/PngFiles.h"

namespace screen {

// The native handle is the HWnd value widened to a pointer.
HWND Native(HWnd window) { return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(window)); }

void PumpFor(DWORD milliseconds) {
  // A condition that never holds makes PumpUntil run for the whole time.
  PumpUntil([] { return false; }, milliseconds);
}

void SendMouse(POINT point, DWORD buttonFlags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute coordinates span 0 to 65535 across the primary screen, so a pixel is scaled by 65535
  // / (width - 1) and rounded; on a 1024-pixel-wide screen x = 1023 maps to 65535.
  input.mi.dx = static_cast<LONG>(point.x * 65535.0 / (GetSystemMetrics(SM_CXSCREEN) - 1) + 0.5);
  input.mi.dy = static_cast<LONG>(point.y * 65535.0 / (GetSystemMetrics(SM_CYSCREEN) - 1) + 0.5);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlags;
  // An ASSERT in a void helper returns only from this helper; the calling test goes on.
  ASSERT_EQ(SendInput(1, &input, sizeof(INPUT)), 1u);
  PumpFor(50);
}

void ClickAt(POINT point) {
  SendMouse(point, 0);
  SendMouse(point, MOUSEEVENTF_LEFTDOWN);
  SendMouse(point, MOUSEEVENTF_LEFTUP);
}

void TypeKey(WORD virtualKey) {
  INPUT inputs[2]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
  }
  // The second event releases the same key.
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(2, inputs, sizeof(INPUT)), 2u);
  PumpFor(50);
}

namespace {

// The screen's device context, released with its owner.
struct ScreenDc {
  ScreenDc() : dc(GetDC(nullptr)) {}
  ~ScreenDc() { ReleaseDC(nullptr, dc); }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC dc;
};

// A memory device context holding `bitmap` (a DIB section it deletes),
// restored and freed with its owner.
struct MemoryDc {
  MemoryDc(HDC compatible, HBITMAP bitmap)
      : dc(CreateCompatibleDC(compatible)), bitmap(bitmap), previous(SelectObject(dc, bitmap)) {}
  ~MemoryDc() {
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
};

}  // namespace

Rgb Screenshot::At(int x, int y) const {
  // Any point outside the capture, and so every point of an empty one, reads as black.
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0};
  const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  return {p[0], p[1], p[2]};
}

// Copies the screen's pixels under `area` into a top-down 32-bit DIB section.
Screenshot CaptureScreen(const RECT& area) {
  Screenshot shot;
  shot.width = area.right - area.left;
  shot.height = area.bottom - area.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = shot.width;
  // A negative height makes the DIB top-down, so row 0 of the bits is the top of the area.
  info.bmiHeader.biHeight = -shot.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  ScreenDc screen;
  // bits stays null if CreateDIBSection fails, and the capture then returns an empty screenshot.
  MemoryDc memory(screen.dc, CreateDIBSection(screen.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bits == nullptr) {
    ADD_FAILURE() << "no DIB section for the capture";
    return Screenshot{};
  }
  // CAPTUREBLT includes layered windows in the copy; GdiFlush finishes the copy before the bits
  // are read.
  BitBlt(memory.dc, 0, 0, shot.width, shot.height, screen.dc, area.left, area.top, SRCCOPY | CAPTUREBLT);
  GdiFlush();
  const auto* bgra = static_cast<const std::uint8_t*>(bits);
  shot.rgb.reserve(static_cast<std::size_t>(shot.width) * shot.height * 3);
  for (int i = 0; i < shot.width * shot.height; ++i) {
    // Each 32-bit pixel is stored blue, green, red, unused; this reorders it to red, green, blue
    // and drops the fourth byte.
    shot.rgb.insert(shot.rgb.end(), {bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i]});
  }
  return shot;
}

Rgb ScreenAt(POINT point) { return CaptureScreen(RECT{point.x, point.y, point.x + 1, point.y + 1}).At(0, 0); }

void SaveScreenshot(const Screenshot& shot, const std::string& folder, const std::string& name) {
  String exe = ExecutableFolder();
  // The folder is narrowed by copying each character to a char, which keeps ASCII paths intact.
  std::string path = std::string(exe.begin(), exe.end()) + folder + "\\";
  // CreateDirectoryA fails when the folder already exists, and that result is ignored.
  CreateDirectoryA(path.c_str(), nullptr);
  path += name + ".png";
  EXPECT_TRUE(WritePng(path, shot.width, shot.height, 3, shot.rgb.data())) << path;
}

bool Near(Rgb actual, Rgb expected) {
  // Each channel may differ by at most 3: (100, 50, 0) is near (103, 47, 2) but not (104, 50, 0).
  return std::abs(actual.r - expected.r) <= 3 && std::abs(actual.g - expected.g) <= 3 &&
         std::abs(actual.b - expected.b) <= 3;
}

std::string Describe(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

Rgb LookAt(const TBitmap& look, POINT point) {
  // Reads the BGRA pixel at the point and returns it as RGB; the opacity check is what makes the
  // stored colour equal the straight one.
  const std::uint8_t* p = look.ScanLine(point.y) + 4 * point.x;
  EXPECT_EQ(p[3], 255) << "the sample point of a look must be opaque";
  return {p[2], p[1], p[0]};
}

POINT WhereLooksDiffer(std::initializer_list<const TBitmap*> looks) {
  // Smallest sum of the three channel differences for two looks to count as apart.
  constexpr int Apart = 24;
  const TBitmap& first = **looks.begin();
  auto opaque = [&](const TBitmap* look, int x, int y) { return look->ScanLine(y)[4 * x + 3] == 255; };
  auto apart = [&](const TBitmap* a, const TBitmap* b, int x, int y) {
    const std::uint8_t* p = a->ScanLine(y) + 4 * x;
    const std::uint8_t* q = b->ScanLine(y) + 4 * x;
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= Apart;
  };
  // Scans column by column from x = 1, skipping the one-pixel border, so the leftmost point is
  // returned where every look has the first look's size, is opaque, and is at least 24 apart from
  // each other look.
  for (int x = 1; x < first.Width() - 1; ++x) {
    for (int y = 1; y < first.Height() - 1; ++y) {
      bool telling = true;
      for (auto a = looks.begin(); telling && a != looks.end(); ++a) {
        telling = (*a)->Width() == first.Width() && (*a)->Height() == first.Height() && opaque(*a, x, y);
        for (auto b = looks.begin(); telling && b != a; ++b) telling = apart(*a, *b, x, y);
      }
      if (telling) return {x, y};
    }
  }
  // Without such a point the test fails and (0, 0) is returned.
  ADD_FAILURE() << "the looks are alike everywhere";
  return {0, 0};
}

}  // namespace screen

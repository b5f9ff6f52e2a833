// What the Wine tests that look at the screen share: real input through the
// system's input queue (mouse and keyboard), a message pump with a bounded
// wait, screen captures saved as PNG files beside the test program, and the
// colour a skin look gives the screen at a point.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/Bitmap.h"
#include "platform/WindowSystem.h"
#include "platform/win32/NativeWindows.h"

namespace screen {

struct Rgb {
  std::uint8_t r, g, b;
};

HWND Native(HWnd window);

// Dispatches messages until `done` holds or `milliseconds` have passed.
template <typename Done>
bool PumpUntil(Done done, DWORD milliseconds) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    if (GetTickCount() - start > milliseconds) return false;
    Sleep(10);
  }
}

void PumpFor(DWORD milliseconds);

// One mouse event at a point of the screen.
void SendMouse(POINT point, DWORD buttonFlags);
// A left click at a point of the screen, the mouse staying there.
void ClickAt(POINT point);
// A key pressed and released (a virtual-key code), as the keyboard types it
// into the focused window.
void TypeKey(WORD virtualKey);

// What the screen shows in a rectangle, as opaque RGB rows.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  // Black outside the captured pixels (a capture that failed has none).
  Rgb At(int x, int y) const;
};

Screenshot CaptureScreen(const RECT& area);
Rgb ScreenAt(POINT point);
// Writes `shot` as `name`.png into the folder `folder` beside this program.
void SaveScreenshot(const Screenshot& shot, const std::string& folder, const std::string& name);

bool Near(Rgb actual, Rgb expected);
std::string Describe(Rgb c);

// The colour a look gives the screen where it is opaque (premultiplied
// pixels equal straight ones there).
Rgb LookAt(const TBitmap& look, POINT point);
// A point near the left edge of a control where every two of `looks` are
// opaque and clearly apart, so the screen there tells which look is shown
// (the caption stands in the middle).
POINT WhereLooksDiffer(std::initializer_list<const TBitmap*> looks);

}  // namespace screen

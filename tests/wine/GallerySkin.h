// Skin pictures for the control gallery: small PNG files of plain shapes, one
// flat colour per visual state, written under the resource folder beside the
// test program with the file names the controls load. The colours are shared
// with the gallery, which finds them again on the screen.
#pragma once

#include <cstdint>
#include <string>

namespace gallery {

struct Rgb {
  std::uint8_t r, g, b;
};

inline constexpr Rgb NormalGrey{128, 128, 128};
inline constexpr Rgb HoverBlue{40, 110, 230};
inline constexpr Rgb PressedBlue{20, 40, 140};
inline constexpr Rgb DisabledDim{64, 64, 64};
inline constexpr Rgb TickGreen{60, 200, 80};
inline constexpr Rgb TrackBrown{110, 80, 50};
inline constexpr Rgb ThumbOrange{240, 150, 30};
inline constexpr Rgb PanelSlate{70, 84, 110};

// Both folders end with a backslash and are created when missing.
std::wstring ResourceFolder();
std::wstring ShotFolder();

// A push button: `baseName` + "_n.png", "_d.png", "_o.png", "_x.png", a
// rounded bar in the state colours.
void WriteButtonSkin(const std::string& baseName, int width, int height);
// A container's face: a rounded slate rectangle.
void WritePanelSkin(const std::string& name, int width, int height);
// The main-window tab: "tab\tab-n.png" (grey) and "tab\tab-o.png" (blue).
void WriteTabSkin(int width, int height);
// A check box or radio button: a square box (or a disc) at the left of a
// transparent strip, in the state colours, for `checked` with a green mark.
// File: `name` + "_" + "u" or "c" + state suffix; returns the full path.
std::wstring WriteCheckMarkSkin(const std::string& name, bool round, bool checked, char stateSuffix);
// A picture for the image control: a soft-edged disc, `size` pixels across.
std::wstring WriteBadge(const std::string& name, int size);
// The nine pictures of the vertical scroll bar and the four looks of each
// arrow button, in "Scroll4-verticle\".
void WriteScrollBarSkin();

}  // namespace gallery

// The font a canvas draws text with, as far as the text painters need it: a
// face, a height in pixels, a style and a colour. Plain data; the text
// rasterizer turns it into a real font when it draws.
#pragma once

#include <cstdint>

#include "platform/Text.h"

// Colours are 0x00BBGGRR, as Windows' COLORREF.
using TColor = std::uint32_t;

inline constexpr std::uint8_t ColorRed(TColor c) { return c & 0xFF; }
inline constexpr std::uint8_t ColorGreen(TColor c) { return (c >> 8) & 0xFF; }
inline constexpr std::uint8_t ColorBlue(TColor c) { return (c >> 16) & 0xFF; }

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TFont {
  String Name = u"Tahoma";
  // Negative: the character height in pixels, as LOGFONT's lfHeight.
  int Height = -11;
  std::uint8_t Style = 0;
  TColor Color = 0;

  // Points at the 96 pixels per inch the forms are laid out for.
  int Size() const { return (Height < 0 ? -Height : Height) * 72 / 96; }
  void SetSize(int points) { Height = -(points * 96 + 36) / 72; }
};

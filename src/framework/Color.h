// Colours as the framework stores them: 0x00BBGGRR, red in the low byte.
#pragma once

#include <cstdint>

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr std::uint8_t ColorRed(TColor c) { return c & 0xFF; }
inline constexpr std::uint8_t ColorGreen(TColor c) { return (c >> 8) & 0xFF; }
inline constexpr std::uint8_t ColorBlue(TColor c) { return (c >> 16) & 0xFF; }

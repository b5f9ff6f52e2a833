// The colour adjustments the program passes to ImageHelper.dll with every
// image: five 32-bit integers in this order, laid out as the DLL's callers
// expect. The defaults change nothing.
#pragma once

#include <cstdint>

struct ImageAttr {
  std::int32_t contrast = 100;    // percent
  std::int32_t brightness = 100;  // percent
  std::int32_t saturation = 100;  // percent
  std::int32_t hue = 180;         // degrees; 180 is no rotation
  std::int32_t gamma = 100;       // percent
};
static_assert(sizeof(ImageAttr) == 20, "the DLL interface passes five 32-bit integers");

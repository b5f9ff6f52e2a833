// A globally unique identifier laid out like the Win32 GUID, so that it can
// be handed to Windows functions bound at run time (the power-plan calls).
#pragma once

#include <cstdint>

struct Guid {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];

  friend bool operator==(const Guid&, const Guid&) = default;
  friend auto operator<=>(const Guid&, const Guid&) = default;
};

static_assert(sizeof(Guid) == 16);

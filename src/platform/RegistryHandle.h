// An open registry key as the ports pass it around: the value of a Win32 HKEY,
// opaque to everything above the adapters.
#pragma once

#include <cstdint>

enum class HKey : std::uintptr_t { Null = 0 };

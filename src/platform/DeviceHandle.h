// A kernel handle as the ports pass it around: the value of a Win32 HANDLE,
// opaque to everything above the adapters. Invalid is INVALID_HANDLE_VALUE.
#pragma once

#include <cstdint>

enum class DeviceHandle : std::uintptr_t { Null = 0, Invalid = ~std::uintptr_t(0) };

inline bool IsValidHandle(DeviceHandle handle) { return handle != DeviceHandle::Null && handle != DeviceHandle::Invalid; }

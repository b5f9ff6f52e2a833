// The Win32 numbers that cross the ports, under their Windows names, for the
// portable code that never includes <windows.h>. An adapter .cpp includes
// <windows.h> instead and never this header, so the names cannot clash.
#pragma once

#include <cstdint>

#include "platform/RegistryHandle.h"

#ifdef _WINDOWS_
#error "WindowsConstants.h is for portable code; adapters use <windows.h>"
#endif

// Win32 error codes returned by the ports.
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_MORE_DATA = 234;
inline constexpr long ERROR_NO_MORE_ITEMS = 259;

// Predefined registry roots. Windows defines them as LONG values widened to
// a pointer, so on a 64-bit host they are sign-extended like there.
constexpr HKey PredefinedKey(std::int32_t value) {
  return static_cast<HKey>(static_cast<std::uintptr_t>(static_cast<std::intptr_t>(value)));
}
inline constexpr HKey HKEY_CLASSES_ROOT = PredefinedKey(static_cast<std::int32_t>(0x80000000));
inline constexpr HKey HKEY_CURRENT_USER = PredefinedKey(static_cast<std::int32_t>(0x80000001));
inline constexpr HKey HKEY_LOCAL_MACHINE = PredefinedKey(static_cast<std::int32_t>(0x80000002));
inline constexpr HKey HKEY_USERS = PredefinedKey(static_cast<std::int32_t>(0x80000003));

// Registry access rights and view flags.
inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr std::uint32_t KEY_NOTIFY = 0x0010;
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_WRITE = 0x20006;
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;
inline constexpr std::uint32_t KEY_WOW64_64KEY = 0x0100;
inline constexpr std::uint32_t KEY_WOW64_32KEY = 0x0200;

// Registry value types.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;
inline constexpr std::uint32_t REG_QWORD = 11;

// DrawText format flags.
inline constexpr std::uint32_t DT_LEFT = 0x0000;
inline constexpr std::uint32_t DT_TOP = 0x0000;
inline constexpr std::uint32_t DT_CENTER = 0x0001;
inline constexpr std::uint32_t DT_RIGHT = 0x0002;
inline constexpr std::uint32_t DT_VCENTER = 0x0004;
inline constexpr std::uint32_t DT_BOTTOM = 0x0008;
inline constexpr std::uint32_t DT_WORDBREAK = 0x0010;
inline constexpr std::uint32_t DT_SINGLELINE = 0x0020;
inline constexpr std::uint32_t DT_EXPANDTABS = 0x0040;
inline constexpr std::uint32_t DT_CALCRECT = 0x0400;
inline constexpr std::uint32_t DT_NOPREFIX = 0x0800;

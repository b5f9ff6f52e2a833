// The Win32 numbers that cross the ports, under their Windows names, for the
// portable code that never includes <windows.h>. An adapter .cpp includes
// <windows.h> instead and never this header, so the names cannot clash.
#pragma once

#include <cstdint>

#include "platform/RegistryHandle.h"
#include "platform/WindowSystem.h"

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

// Window styles and extended styles, and the indexes to read them.
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000;
inline constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr std::uint32_t WS_EX_TOPMOST = 0x00000008;
inline constexpr std::uint32_t WS_EX_TRANSPARENT = 0x00000020;
inline constexpr std::uint32_t WS_EX_APPWINDOW = 0x00040000;
inline constexpr std::uint32_t WS_EX_LAYERED = 0x00080000;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;

// ShowWindow commands and SetWindowPos flags and z-order places.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;
inline constexpr std::uint32_t SWP_NOSIZE = 0x0001;
inline constexpr std::uint32_t SWP_NOMOVE = 0x0002;
inline constexpr std::uint32_t SWP_NOZORDER = 0x0004;
inline constexpr std::uint32_t SWP_NOACTIVATE = 0x0010;
inline constexpr HWnd HWND_TOPMOST = static_cast<HWnd>(static_cast<std::uintptr_t>(-1));

// Window messages the program sends or posts itself, and their arguments.
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr std::uintptr_t HTCAPTION = 2;

// Mouse tracking (TrackMouseEvent) and system cursors.
inline constexpr std::uint32_t TME_HOVER = 0x00000001;
inline constexpr std::uint32_t TME_LEAVE = 0x00000002;
inline constexpr std::uint32_t HOVER_DEFAULT = 0xFFFFFFFF;
inline constexpr std::uint32_t IDC_ARROW = 32512;
inline constexpr std::uint32_t IDC_HAND = 32649;

// System metrics, message boxes.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr std::uint32_t MB_OK = 0x00000000;
inline constexpr std::uint32_t MB_ICONERROR = 0x00000010;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Layered windows (BLENDFUNCTION, UpdateLayeredWindow).
inline constexpr std::uint8_t AC_SRC_OVER = 0x00;
inline constexpr std::uint8_t AC_SRC_ALPHA = 0x01;
inline constexpr std::uint32_t ULW_ALPHA = 0x00000002;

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

// More Win32 error codes.
inline constexpr long ERROR_PATH_NOT_FOUND = 3;
inline constexpr long ERROR_NOT_SAME_DEVICE = 17;
inline constexpr long ERROR_SHARING_VIOLATION = 32;
inline constexpr long ERROR_FILE_EXISTS = 80;
inline constexpr long ERROR_DIR_NOT_EMPTY = 145;
inline constexpr long ERROR_ALREADY_EXISTS = 183;
inline constexpr long ERROR_DIRECTORY = 267;
inline constexpr long ERROR_SERVICE_DISABLED = 1058;
inline constexpr long ERROR_SERVICE_DOES_NOT_EXIST = 1060;
inline constexpr long ERROR_SERVICE_NOT_ACTIVE = 1062;
inline constexpr long ERROR_SERVICE_ALREADY_RUNNING = 1056;
inline constexpr long ERROR_NOT_ALL_ASSIGNED = 1300;
inline constexpr long ERROR_NO_SUCH_PRIVILEGE = 1313;
inline constexpr long ERROR_PRIVILEGE_NOT_HELD = 1314;

// Files: access, sharing, creation dispositions, attributes and flags.
inline constexpr std::uint32_t GENERIC_READ = 0x80000000;
inline constexpr std::uint32_t GENERIC_WRITE = 0x40000000;
inline constexpr std::uint32_t FILE_SHARE_READ = 0x1;
inline constexpr std::uint32_t FILE_SHARE_WRITE = 0x2;
inline constexpr std::uint32_t CREATE_NEW = 1;
inline constexpr std::uint32_t CREATE_ALWAYS = 2;
inline constexpr std::uint32_t OPEN_EXISTING = 3;
inline constexpr std::uint32_t OPEN_ALWAYS = 4;
inline constexpr std::uint32_t TRUNCATE_EXISTING = 5;
inline constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr std::uint32_t FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr std::uint32_t FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr std::uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr std::uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr std::uint32_t FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
inline constexpr std::uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr std::uint32_t FILE_FLAG_BACKUP_SEMANTICS = 0x02000000;
inline constexpr std::uint32_t FILE_FLAG_OPEN_REPARSE_POINT = 0x00200000;

// Services.
inline constexpr std::uint32_t SC_MANAGER_ALL_ACCESS = 0xF003F;
inline constexpr std::uint32_t SERVICE_NO_CHANGE = 0xFFFFFFFF;
inline constexpr std::uint32_t SERVICE_AUTO_START = 2;
inline constexpr std::uint32_t SERVICE_DEMAND_START = 3;
inline constexpr std::uint32_t SERVICE_DISABLED = 4;
inline constexpr std::uint32_t SERVICE_STOPPED = 1;
inline constexpr std::uint32_t SERVICE_RUNNING = 4;
inline constexpr std::uint32_t SERVICE_CONTROL_STOP = 1;

// Processes and waiting.
inline constexpr std::uint32_t CREATE_NO_WINDOW = 0x08000000;
inline constexpr std::uint32_t INFINITE = 0xFFFFFFFF;
inline constexpr std::uint32_t WAIT_OBJECT_0 = 0;
inline constexpr std::uint32_t WAIT_FAILED = 0xFFFFFFFF;

// Privileges, versions and restarting Windows.
inline constexpr std::uint32_t TOKEN_ADJUST_PRIVILEGES = 0x20;
inline constexpr std::uint32_t TOKEN_QUERY = 0x8;
inline constexpr std::uint32_t SE_PRIVILEGE_ENABLED = 0x2;
inline constexpr std::uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr std::uint32_t VER_PLATFORM_WIN32_NT = 2;
inline constexpr std::uint32_t EWX_REBOOT = 0x2;
inline constexpr std::uint32_t EWX_FORCE = 0x4;
inline constexpr std::uint32_t EWX_FORCEIFHUNG = 0x10;

// Shell file operations and special folders.
inline constexpr std::uint32_t FO_COPY = 2;
inline constexpr std::uint32_t FO_DELETE = 3;
inline constexpr std::uint32_t FO_RENAME = 4;
inline constexpr std::uint16_t FOF_NOCONFIRMATION = 0x10;
inline constexpr std::uint16_t FOF_SIMPLEPROGRESS = 0x100;
inline constexpr std::uint16_t FOF_NOCONFIRMMKDIR = 0x200;
inline constexpr int CSIDL_SYSTEM = 0x25;
inline constexpr int CSIDL_FLAG_CREATE = 0x8000;
inline constexpr std::uint32_t SHGFP_TYPE_CURRENT = 0;
inline constexpr long S_OK = 0;

// Browser caches: special folders, replacing a file, reading a link.
inline constexpr int CSIDL_APPDATA = 26;
inline constexpr int CSIDL_LOCAL_APPDATA = 28;
inline constexpr std::uint32_t FILE_SHARE_DELETE = 0x4;
inline constexpr std::uint32_t MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr std::uint32_t MOVEFILE_WRITE_THROUGH = 0x8;
inline constexpr std::uint32_t FSCTL_GET_REPARSE_POINT = 0x900A8;
inline constexpr std::uint32_t IO_REPARSE_TAG_SYMLINK = 0xA000000C;
inline constexpr long ERROR_INVALID_FUNCTION = 1;
inline constexpr long ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr long ERROR_NOT_A_REPARSE_POINT = 4390;

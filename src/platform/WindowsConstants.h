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

// Win32 error codes of the device and volume calls.
inline constexpr long ERROR_INVALID_FUNCTION = 1;
inline constexpr long ERROR_PATH_NOT_FOUND = 3;
inline constexpr long ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr long ERROR_UNRECOGNIZED_VOLUME = 1005;

// NTSTATUS values of the Nt* calls.
inline constexpr std::int32_t STATUS_SUCCESS = 0;
inline constexpr std::int32_t STATUS_BUFFER_TOO_SMALL = static_cast<std::int32_t>(0xC0000023);
inline constexpr std::int32_t STATUS_OBJECT_TYPE_MISMATCH = static_cast<std::int32_t>(0xC0000024);
inline constexpr std::int32_t STATUS_OBJECT_NAME_NOT_FOUND = static_cast<std::int32_t>(0xC0000034);

// Access rights, share modes and open flags of device handles.
inline constexpr std::uint32_t GENERIC_READ = 0x80000000;
inline constexpr std::uint32_t GENERIC_WRITE = 0x40000000;
inline constexpr std::uint32_t FILE_READ_EA = 0x0008;
inline constexpr std::uint32_t FILE_READ_ATTRIBUTES = 0x0080;
inline constexpr std::uint32_t SYNCHRONIZE = 0x00100000;
inline constexpr std::uint32_t SYMBOLIC_LINK_QUERY = 0x0001;
inline constexpr std::uint32_t FILE_SHARE_READ = 0x0001;
inline constexpr std::uint32_t FILE_SHARE_WRITE = 0x0002;
inline constexpr std::uint32_t CREATE_ALWAYS = 2;
inline constexpr std::uint32_t OPEN_EXISTING = 3;
inline constexpr std::uint32_t FILE_FLAG_WRITE_THROUGH = 0x80000000;
inline constexpr std::uint32_t FILE_FLAG_RANDOM_ACCESS = 0x10000000;
inline constexpr std::uint32_t OBJ_CASE_INSENSITIVE = 0x0040;
inline constexpr std::uint32_t FILE_SYNCHRONOUS_IO_NONALERT = 0x0020;
inline constexpr std::uint32_t FILE_NON_DIRECTORY_FILE = 0x0040;

// Device I/O control codes of disks and the storage stack.
inline constexpr std::uint32_t IOCTL_DISK_GET_DRIVE_GEOMETRY_EX = 0x000700A0;
inline constexpr std::uint32_t IOCTL_DISK_GET_DRIVE_LAYOUT_EX = 0x00070050;
inline constexpr std::uint32_t SMART_RCV_DRIVE_DATA = 0x0007C088;
inline constexpr std::uint32_t IOCTL_STORAGE_QUERY_PROPERTY = 0x002D1400;
inline constexpr std::uint32_t StorageDeviceSeekPenaltyProperty = 7;
inline constexpr std::uint32_t PropertyStandardQuery = 0;

// DefineDosDeviceW flags.
inline constexpr std::uint32_t DDD_RAW_TARGET_PATH = 0x1;
inline constexpr std::uint32_t DDD_REMOVE_DEFINITION = 0x2;
inline constexpr std::uint32_t DDD_EXACT_MATCH_ON_REMOVE = 0x4;

// GetDriveTypeW results.
inline constexpr std::uint32_t DRIVE_UNKNOWN = 0;
inline constexpr std::uint32_t DRIVE_NO_ROOT_DIR = 1;
inline constexpr std::uint32_t DRIVE_FIXED = 3;

// MessageBoxW styles.
inline constexpr std::uint32_t MB_ICONERROR = 0x10;

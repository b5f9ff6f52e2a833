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

// More Win32 error codes.
inline constexpr long ERROR_PATH_NOT_FOUND = 3;
inline constexpr long ERROR_NOT_SAME_DEVICE = 17;
inline constexpr long ERROR_SHARING_VIOLATION = 32;
inline constexpr long ERROR_FILE_EXISTS = 80;
inline constexpr long ERROR_DIR_NOT_EMPTY = 145;
inline constexpr long ERROR_ALREADY_EXISTS = 183;
inline constexpr long ERROR_ENVVAR_NOT_FOUND = 203;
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
// ShellExecuteW's result for a file that is not there; any result above 32
// means the file was opened.
inline constexpr std::intptr_t SE_ERR_FNF = 2;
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
// Win32 error codes of the device and volume calls.
inline constexpr long ERROR_INVALID_FUNCTION = 1;
inline constexpr long ERROR_NOT_READY = 21;
inline constexpr long ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr long ERROR_UNRECOGNIZED_VOLUME = 1005;

// NTSTATUS values of the Nt* calls.
inline constexpr std::int32_t STATUS_SUCCESS = 0;
inline constexpr std::int32_t STATUS_BUFFER_TOO_SMALL = static_cast<std::int32_t>(0xC0000023);
inline constexpr std::int32_t STATUS_OBJECT_TYPE_MISMATCH = static_cast<std::int32_t>(0xC0000024);
inline constexpr std::int32_t STATUS_OBJECT_NAME_NOT_FOUND = static_cast<std::int32_t>(0xC0000034);

// Access rights, share modes and open flags of device handles.
inline constexpr std::uint32_t FILE_READ_EA = 0x0008;
inline constexpr std::uint32_t FILE_READ_ATTRIBUTES = 0x0080;
inline constexpr std::uint32_t SYNCHRONIZE = 0x00100000;
inline constexpr std::uint32_t SYMBOLIC_LINK_QUERY = 0x0001;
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
inline constexpr std::uint32_t DRIVE_REMOVABLE = 2;
inline constexpr std::uint32_t DRIVE_FIXED = 3;
inline constexpr std::uint32_t DRIVE_REMOTE = 4;
inline constexpr std::uint32_t DRIVE_CDROM = 5;

// MessageBoxW styles.
inline constexpr std::uint32_t MB_ICONERROR = 0x10;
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
inline constexpr HWnd HWND_TOP = HWnd::Null;
inline constexpr HWnd HWND_TOPMOST = static_cast<HWnd>(static_cast<std::uintptr_t>(-1));

// Window messages the program sends or posts itself, and their arguments.
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr std::uintptr_t HTCAPTION = 2;

// Virtual-key codes of the keys the program answers.
inline constexpr std::uint16_t VK_TAB = 0x09;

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
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Layered windows (BLENDFUNCTION, UpdateLayeredWindow).
inline constexpr std::uint8_t AC_SRC_OVER = 0x00;
inline constexpr std::uint8_t AC_SRC_ALPHA = 0x01;
inline constexpr std::uint32_t ULW_ALPHA = 0x00000002;

// Browser caches: special folders, replacing a file, reading a link.
inline constexpr int CSIDL_APPDATA = 26;
inline constexpr int CSIDL_LOCAL_APPDATA = 28;
inline constexpr std::uint32_t FILE_SHARE_DELETE = 0x4;
inline constexpr std::uint32_t MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr std::uint32_t MOVEFILE_WRITE_THROUGH = 0x8;
inline constexpr std::uint32_t FSCTL_GET_REPARSE_POINT = 0x900A8;
inline constexpr std::uint32_t IO_REPARSE_TAG_SYMLINK = 0xA000000C;
inline constexpr std::uint32_t IO_REPARSE_TAG_MOUNT_POINT = 0xA0000003;
inline constexpr long ERROR_NOT_A_REPARSE_POINT = 4390;

// The folder picker (SHBrowseForFolderW and its callback) and system colours.
inline constexpr std::uint32_t BIF_NEWDIALOGSTYLE = 0x00000040;
inline constexpr std::uint32_t BFFM_INITIALIZED = 1;
inline constexpr std::uint32_t BFFM_SETSELECTIONW = 0x0400 + 103;
inline constexpr int COLOR_GRAYTEXT = 17;
// Listing folders (FindFirstFileW, FindNextFileW).
inline constexpr long ERROR_NO_MORE_FILES = 18;

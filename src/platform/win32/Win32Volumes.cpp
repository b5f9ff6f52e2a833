/*
 * Maps each volume query onto the kernel32 function of the same name, converting between String
 * and UTF-16 buffers. Output text goes into std::wstring buffers sized from the caller's lengths
 * and is converted afterwards. The functions' return values and success flags pass straight
 * through. An empty path becomes a null pointer where the call takes one.
 */
#include "platform/win32/Win32Volumes.h"

#include "platform/win32/NativeWindows.h"

#include <string>

#include "platform/win32/WideText.h"

namespace win32 {
namespace {

// DeviceHandle holds the handle as an integer; it is widened through ULONG_PTR to recover the
// pointer-sized HANDLE.
HANDLE ToNative(DeviceHandle handle) { return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(handle)); }

// The text in a zero-terminated buffer.
String TextOf(const std::wstring& buffer) { return FromWide(buffer.c_str(), wcslen(buffer.c_str())); }

}  // namespace

std::uint32_t Win32Volumes::GetLogicalDrives() { return ::GetLogicalDrives(); }

std::uint32_t Win32Volumes::GetLogicalDriveStringsW(std::uint32_t bufferLength, String& buffer) {
  std::wstring units(bufferLength, L'\0');
  DWORD result = ::GetLogicalDriveStringsW(bufferLength, units.data());
  // The full bufferLength units go to FromWide, not just the text before the first null, because
  // the result is a list of null-separated drive strings. If the buffer is too small, the call
  // returns the length it needs instead.
  buffer = FromWide(units);
  return result;
}

std::uint32_t Win32Volumes::QueryDosDeviceW(const String& deviceName, String& targets, std::uint32_t maximumUnits) {
  std::wstring units(maximumUnits, L'\0');
  DWORD stored = ::QueryDosDeviceW(Wide(deviceName), units.data(), maximumUnits);
  // Like the drive strings, the targets come back as null-separated strings, so the whole buffer
  // is converted and the returned count says how many units were stored.
  targets = FromWide(units);
  return stored;
}

bool Win32Volumes::DefineDosDeviceW(std::uint32_t flags, const String& deviceName, const String& targetPath) {
  // An empty target becomes null, which DefineDosDeviceW accepts for requests such as removing a
  // definition.
  return ::DefineDosDeviceW(flags, Wide(deviceName), targetPath.empty() ? nullptr : Wide(targetPath)) != FALSE;
}

std::uint32_t Win32Volumes::GetDriveTypeW(const String& rootPath) {
  // A null root makes GetDriveTypeW ask about the root of the current directory.
  return ::GetDriveTypeW(rootPath.empty() ? nullptr : Wide(rootPath));
}

bool Win32Volumes::GetVolumeInformationW(const String& rootPath, std::uint32_t volumeNameSize,
                                         std::uint32_t fileSystemNameSize, platform::VolumeInformation& information) {
  // Both buffers are sized in units by the caller. TextOf then stops at the first null, so unused
  // padding is dropped from the result.
  std::wstring volumeName(volumeNameSize, L'\0');
  std::wstring fileSystemName(fileSystemNameSize, L'\0');
  DWORD serial = 0, maximumComponentLength = 0, flags = 0;
  if (!::GetVolumeInformationW(Wide(rootPath), volumeName.data(), volumeNameSize, &serial, &maximumComponentLength,
                               &flags, fileSystemName.data(), fileSystemNameSize)) {
    return false;
  }
  // Fields are filled in the order volume name, serial number, maximum component length, flags,
  // file system name; nothing is written on failure.
  information = {TextOf(volumeName), serial, maximumComponentLength, flags, TextOf(fileSystemName)};
  return true;
}

bool Win32Volumes::GetVolumeInformationByHandleW(DeviceHandle file, std::uint32_t volumeNameSize,
                                                 std::uint32_t fileSystemNameSize,
                                                 platform::VolumeInformation& information) {
  std::wstring volumeName(volumeNameSize, L'\0');
  std::wstring fileSystemName(fileSystemNameSize, L'\0');
  DWORD serial = 0, maximumComponentLength = 0, flags = 0;
  if (!::GetVolumeInformationByHandleW(ToNative(file), volumeName.data(), volumeNameSize, &serial,
                                       &maximumComponentLength, &flags, fileSystemName.data(), fileSystemNameSize)) {
    return false;
  }
  information = {TextOf(volumeName), serial, maximumComponentLength, flags, TextOf(fileSystemName)};
  return true;
}

bool Win32Volumes::GetDiskFreeSpaceExW(const String& directory, std::uint64_t& freeBytesAvailable,
                                       std::uint64_t& totalBytes, std::uint64_t& totalFreeBytes) {
  ULARGE_INTEGER available{}, total{}, free{};
  // A null directory means the current directory's disk. freeBytesAvailable may be below
  // totalFreeBytes when per-user quotas apply.
  if (!::GetDiskFreeSpaceExW(directory.empty() ? nullptr : Wide(directory), &available, &total, &free)) return false;
  freeBytesAvailable = available.QuadPart;
  totalBytes = total.QuadPart;
  totalFreeBytes = free.QuadPart;
  return true;
}

}  // namespace win32

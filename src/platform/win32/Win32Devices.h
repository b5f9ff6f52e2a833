// Win32 adapter of the devices port: each call maps onto its ntdll or
// kernel32 function and nothing more.
#pragma once

#include "platform/Devices.h"

namespace win32 {

// Implements the devices port. Each method named after an Nt* or Win32 function keeps that
// function's conventions: NTSTATUS comes back as int32, BOOL as bool, and handles as DeviceHandle.
class Win32Devices final : public platform::Devices {
 public:
  std::int32_t NtOpenFile(const String& name, std::uint32_t access, std::uint32_t attributes,
                          std::uint32_t shareAccess, std::uint32_t openOptions, DeviceHandle& handle) override;
  std::int32_t NtClose(DeviceHandle handle) override;
  std::uint32_t RtlNtStatusToDosError(std::int32_t status) override;
  // Finds the ntdll symbolic-link exports. The two symbolic-link methods call it themselves, and
  // when it fails they return the NTSTATUS for a missing procedure.
  bool LoadNtSymbolicLinkFunctions() override;
  std::int32_t NtOpenSymbolicLinkObject(const String& name, std::uint32_t access, std::uint32_t attributes,
                                        DeviceHandle& handle) override;
  // maximumBytes caps the UTF-16 bytes read for the target, and target is set only on success.
  std::int32_t NtQuerySymbolicLinkObject(DeviceHandle link, std::uint16_t maximumBytes, String& target) override;
  DeviceHandle CreateFileW(const String& path, std::uint32_t access, std::uint32_t shareMode,
                           std::uint32_t disposition, std::uint32_t flags) override;
  DeviceHandle CreateFileA(const AnsiString& path, std::uint32_t access, std::uint32_t shareMode,
                           std::uint32_t disposition, std::uint32_t flags) override;
  bool DeviceIoControl(DeviceHandle device, std::uint32_t controlCode, const std::uint8_t* input,
                       std::uint32_t inputSize, std::uint8_t* output, std::uint32_t outputSize,
                       std::uint32_t& bytesReturned) override;
  bool CloseHandle(DeviceHandle handle) override;
  // Returns the calling thread's last-error value left by the kernel32-style methods.
  std::uint32_t GetLastError() override;
  void SetLastError(std::uint32_t error) override;
};

}  // namespace win32

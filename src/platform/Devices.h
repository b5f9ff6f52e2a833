// Port: kernel devices as the storage code sees them. Each call has the shape
// and the results of its Windows function: the Nt* calls return an NTSTATUS
// (negative on failure) and leave the thread's last error alone; the Win32
// calls report failure by result and set the last error. The order of calls,
// the access masks and what a failure leads to live above this port.
#pragma once

#include <cstdint>

#include "platform/DeviceHandle.h"
#include "platform/Text.h"

namespace platform {

class Devices {
 public:
  virtual ~Devices() = default;

  // NtOpenFile on the NT object `name`, with object attributes that carry no
  // root directory and `attributes` (OBJ_CASE_INSENSITIVE and the like).
  virtual std::int32_t NtOpenFile(const String& name, std::uint32_t access, std::uint32_t attributes,
                                  std::uint32_t shareAccess, std::uint32_t openOptions, DeviceHandle& handle) = 0;
  virtual std::int32_t NtClose(DeviceHandle handle) = 0;
  virtual std::uint32_t RtlNtStatusToDosError(std::int32_t status) = 0;

  // ntdll's symbolic-link calls are not in the import libraries, so they are
  // looked up at run time; false when ntdll cannot be loaded or lacks one.
  virtual bool LoadNtSymbolicLinkFunctions() = 0;
  virtual std::int32_t NtOpenSymbolicLinkObject(const String& name, std::uint32_t access, std::uint32_t attributes,
                                                DeviceHandle& handle) = 0;
  // The link's target, given a counted string of `maximumBytes` bytes;
  // STATUS_BUFFER_TOO_SMALL when the target does not fit.
  virtual std::int32_t NtQuerySymbolicLinkObject(DeviceHandle link, std::uint16_t maximumBytes, String& target) = 0;

  // CreateFileW and CreateFileA with no security attributes and no template:
  // INVALID_HANDLE_VALUE (DeviceHandle::Invalid) on failure.
  virtual DeviceHandle CreateFileW(const String& path, std::uint32_t access, std::uint32_t shareMode,
                                   std::uint32_t disposition, std::uint32_t flags) = 0;
  virtual DeviceHandle CreateFileA(const AnsiString& path, std::uint32_t access, std::uint32_t shareMode,
                                   std::uint32_t disposition, std::uint32_t flags) = 0;
  // Synchronous DeviceIoControl with raw buffers; either buffer may be null
  // with size 0. `bytesReturned` is what the driver put into `output`.
  virtual bool DeviceIoControl(DeviceHandle device, std::uint32_t controlCode, const std::uint8_t* input,
                               std::uint32_t inputSize, std::uint8_t* output, std::uint32_t outputSize,
                               std::uint32_t& bytesReturned) = 0;
  virtual bool CloseHandle(DeviceHandle handle) = 0;

  virtual std::uint32_t GetLastError() = 0;
  virtual void SetLastError(std::uint32_t error) = 0;
};

}  // namespace platform

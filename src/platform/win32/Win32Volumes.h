// Win32 adapter of the volumes port: each call maps onto its kernel32
// function and nothing more.
#pragma once

#include "platform/Volumes.h"

namespace win32 {

// Stateless final implementation of platform::Volumes.
class Win32Volumes final : public platform::Volumes {
 public:
  std::uint32_t GetLogicalDrives() override;
  // Fills buffer from bufferLength units and returns the kernel32 count: either the units stored
  // or, when bufferLength is too small, the size required.
  std::uint32_t GetLogicalDriveStringsW(std::uint32_t bufferLength, String& buffer) override;
  std::uint32_t QueryDosDeviceW(const String& deviceName, String& targets, std::uint32_t maximumUnits) override;
  bool DefineDosDeviceW(std::uint32_t flags, const String& deviceName, const String& targetPath) override;
  std::uint32_t GetDriveTypeW(const String& rootPath) override;
  bool GetVolumeInformationW(const String& rootPath, std::uint32_t volumeNameSize, std::uint32_t fileSystemNameSize,
                             platform::VolumeInformation& information) override;
  // Same result as GetVolumeInformationW, but the volume is found from an open file's DeviceHandle
  // instead of a root path.
  bool GetVolumeInformationByHandleW(DeviceHandle file, std::uint32_t volumeNameSize,
                                     std::uint32_t fileSystemNameSize,
                                     platform::VolumeInformation& information) override;
  // An empty directory means the current one; all three sizes are in bytes and are written only on
  // success.
  bool GetDiskFreeSpaceExW(const String& directory, std::uint64_t& freeBytesAvailable, std::uint64_t& totalBytes,
                           std::uint64_t& totalFreeBytes) override;
};

}  // namespace win32

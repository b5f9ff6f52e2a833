// Port: drive letters, DOS device names and volumes, shaped like the Win32
// calls they stand for. Buffers are sized by the caller as in Win32; results
// and failures are Win32's, with the thread's last error set on failure.
#pragma once

#include <cstdint>

#include "platform/DeviceHandle.h"
#include "platform/Text.h"

namespace platform {

// The outputs of GetVolumeInformationW and GetVolumeInformationByHandleW.
struct VolumeInformation {
  String volumeName;
  std::uint32_t serialNumber = 0;
  std::uint32_t maximumComponentLength = 0;
  std::uint32_t fileSystemFlags = 0;
  String fileSystemName;
};

class Volumes {
 public:
  virtual ~Volumes() = default;

  // Bit 0 is A:, bit 25 is Z:.
  virtual std::uint32_t GetLogicalDrives() = 0;
  // `buffer` becomes `bufferLength` units holding "C:\<0>D:\<0><0>"; the
  // result is the units written without the final zero, or the units needed
  // when the buffer is too small, 0 on failure.
  virtual std::uint32_t GetLogicalDriveStringsW(std::uint32_t bufferLength, String& buffer) = 0;
  // `targets` becomes `maximumUnits` units holding the name's targets, most
  // recent definition first, each ending in zero, then one more zero; the
  // result is the units stored, 0 on failure.
  virtual std::uint32_t QueryDosDeviceW(const String& deviceName, String& targets, std::uint32_t maximumUnits) = 0;
  virtual bool DefineDosDeviceW(std::uint32_t flags, const String& deviceName, const String& targetPath) = 0;
  virtual std::uint32_t GetDriveTypeW(const String& rootPath) = 0;
  // The two names are asked with buffers of the given sizes in units.
  virtual bool GetVolumeInformationW(const String& rootPath, std::uint32_t volumeNameSize,
                                     std::uint32_t fileSystemNameSize, VolumeInformation& information) = 0;
  virtual bool GetVolumeInformationByHandleW(DeviceHandle file, std::uint32_t volumeNameSize,
                                             std::uint32_t fileSystemNameSize, VolumeInformation& information) = 0;
  // GetDiskFreeSpaceExW for the volume that holds `directory`, any folder on
  // it (empty: the current folder, a null pointer in Win32): the free bytes
  // this user may fill (fewer under a disk quota), the volume's size and all
  // its free bytes. The figures are set only on success.
  virtual bool GetDiskFreeSpaceExW(const String& directory, std::uint64_t& freeBytesAvailable,
                                   std::uint64_t& totalBytes, std::uint64_t& totalFreeBytes) = 0;
};

}  // namespace platform

// The simulated storage of a machine, behind the devices and volumes ports:
// the NT object namespace (device objects and symbolic links such as
// \Device\Harddisk0\Partition1 -> \Device\HarddiskVolume1), the DOS device
// names of the session (C:, PhysicalDrive0, names defined at run time), the
// volumes with labels, file systems and drive types, the physical drives and
// the RAM-disk driver. Names compare without case. Handles name their object,
// so a device removed under an open handle simply stops answering.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Devices.h"
#include "platform/Volumes.h"
#include "platform/WindowsConstants.h"
#include "sim/SimPhysicalDrive.h"
#include "sim/SimRamDiskDriver.h"

namespace sim {

inline constexpr std::uint64_t Gibibyte = std::uint64_t(1) << 30;

struct SimVolume {
  String label;
  String fileSystem = u"NTFS";  // empty: not formatted, so no volume information
  std::uint32_t driveType = DRIVE_FIXED;
  std::uint32_t serialNumber = 0x1234ABCD;
  // What GetDiskFreeSpaceExW reports: the volume's size, its free bytes and
  // those of them this user may fill (fewer under a disk quota).
  std::uint64_t totalBytes = 256 * Gibibyte;
  std::uint64_t freeBytes = 100 * Gibibyte;
  std::uint64_t freeBytesAvailable = 100 * Gibibyte;
  // Non-zero: GetDiskFreeSpaceExW fails on this volume with this error, as on
  // a drive that is not ready (ERROR_NOT_READY).
  std::uint32_t freeSpaceError = 0;
};

class SimStorage final : public platform::Devices, public platform::Volumes {
 public:
  SimStorage();
  ~SimStorage() override;

  // ---- Set-up ----
  SimRamDiskDriver& InstallRamDiskDriver();
  // \Device\Harddisk<n>\DR0, its link Partition0 and the DOS name PhysicalDrive<n>.
  SimPhysicalDrive& AddPhysicalDrive(std::uint32_t number, SimPhysicalDrive drive);
  SimPhysicalDrive& PhysicalDrive(std::uint32_t number) { return *drives_.at(number); }
  // A new volume device \Device\HarddiskVolume<k>, given the DOS name "<letter>:"
  // unless `letter` is 0; the letter's drive is then mounted in the simulated
  // file system as well. Returns the device's NT name.
  String AddVolume(char16_t letter, SimVolume volume);
  // The letter no longer names a volume, as a RAM disk's after a restart.
  void RemoveDriveLetter(char16_t letter);
  // As AddVolume, reached from \Device\Harddisk<drive>\Partition<partition>.
  String AddPartitionVolume(std::uint32_t drive, std::uint32_t partition, char16_t letter, SimVolume volume);
  void AddSymbolicLink(const String& name, const String& target);
  // The volume the drive letter names, to change after it was added; the
  // letter must name one.
  SimVolume& DriveVolume(char16_t letter);
  // DefineDosDeviceW refuses a name that is defined already, as Wine 8 does,
  // instead of stacking the new definition over the old one.
  void RefuseDosRedefinitions() { dosRedefinitions_ = false; }
  // ntdll without NtOpenSymbolicLinkObject and NtQuerySymbolicLinkObject.
  void RemoveSymbolicLinkFunctions() { symbolicLinkFunctions_ = false; }

  // ---- Inspection ----
  struct OpenRequest {
    String name;
    std::uint32_t access;
  };
  // Every NtOpenFile and CreateFile call, in order.
  const std::vector<OpenRequest>& OpenRequests() const { return openRequests_; }
  std::size_t OpenHandleCount() const { return handles_.size(); }
  // The targets of a DOS device name, most recent first.
  std::vector<String> DosDeviceTargets(const String& name) const;
  // The drive letters with a DOS name, in the layout of GetLogicalDrives: the
  // one drive table, which the simulated file system asks too.
  std::uint32_t MountedDrives() const;

  // ---- Devices port ----
  std::int32_t NtOpenFile(const String& name, std::uint32_t access, std::uint32_t attributes,
                          std::uint32_t shareAccess, std::uint32_t openOptions, DeviceHandle& handle) override;
  std::int32_t NtClose(DeviceHandle handle) override;
  std::uint32_t RtlNtStatusToDosError(std::int32_t status) override;
  bool LoadNtSymbolicLinkFunctions() override { return symbolicLinkFunctions_; }
  std::int32_t NtOpenSymbolicLinkObject(const String& name, std::uint32_t access, std::uint32_t attributes,
                                        DeviceHandle& handle) override;
  std::int32_t NtQuerySymbolicLinkObject(DeviceHandle link, std::uint16_t maximumBytes, String& target) override;
  DeviceHandle CreateFileW(const String& path, std::uint32_t access, std::uint32_t shareMode,
                           std::uint32_t disposition, std::uint32_t flags) override;
  DeviceHandle CreateFileA(const AnsiString& path, std::uint32_t access, std::uint32_t shareMode,
                           std::uint32_t disposition, std::uint32_t flags) override;
  bool DeviceIoControl(DeviceHandle device, std::uint32_t controlCode, const std::uint8_t* input,
                       std::uint32_t inputSize, std::uint8_t* output, std::uint32_t outputSize,
                       std::uint32_t& bytesReturned) override;
  bool CloseHandle(DeviceHandle handle) override;
  std::uint32_t GetLastError() override { return lastError_; }
  void SetLastError(std::uint32_t error) override { lastError_ = error; }

  // ---- Volumes port ----
  std::uint32_t GetLogicalDrives() override;
  std::uint32_t GetLogicalDriveStringsW(std::uint32_t bufferLength, String& buffer) override;
  std::uint32_t QueryDosDeviceW(const String& deviceName, String& targets, std::uint32_t maximumUnits) override;
  bool DefineDosDeviceW(std::uint32_t flags, const String& deviceName, const String& targetPath) override;
  std::uint32_t GetDriveTypeW(const String& rootPath) override;
  bool GetVolumeInformationW(const String& rootPath, std::uint32_t volumeNameSize, std::uint32_t fileSystemNameSize,
                             platform::VolumeInformation& information) override;
  bool GetVolumeInformationByHandleW(DeviceHandle file, std::uint32_t volumeNameSize,
                                     std::uint32_t fileSystemNameSize,
                                     platform::VolumeInformation& information) override;
  // Answers for the drive letter `directory` starts with; the folder itself
  // is not looked for. Other paths (relative, UNC, the current folder) fail
  // as missing paths.
  bool GetDiskFreeSpaceExW(const String& directory, std::uint64_t& freeBytesAvailable, std::uint64_t& totalBytes,
                           std::uint64_t& totalFreeBytes) override;

 private:
  enum class ObjectKind { RamDiskControl, RamDisk, PhysicalDrive, Volume, SymbolicLink };
  struct Object {
    ObjectKind kind;
    std::uint32_t number = 0;  // of the RAM disk or the physical drive
    String name;               // as found, after following links
  };

  // The device object an NT name leads to, following symbolic links.
  std::optional<Object> FindDevice(const String& name) const;
  // The device object a Win32 device path (\\.\X) leads to through the DOS names.
  std::optional<Object> FindDosDevice(const String& path) const;
  std::optional<Object> FindDrive(const String& rootPath) const;
  const SimVolume* VolumeOf(const Object& object) const;
  DeviceHandle NewHandle(Object object);
  const Object* HandleObject(DeviceHandle handle) const;
  bool Fail(long error);
  bool VolumeInformationOf(const SimVolume* volume, std::uint32_t volumeNameSize, std::uint32_t fileSystemNameSize,
                           platform::VolumeInformation& information);

  std::optional<SimRamDiskDriver> ramDiskDriver_;
  std::map<std::uint32_t, std::unique_ptr<SimPhysicalDrive>> drives_;
  std::map<String, SimVolume> volumes_;     // by upper-cased NT name
  std::map<String, String> links_;          // by upper-cased NT name
  std::map<String, std::vector<String>> dosDevices_;  // by upper-cased name; most recent definition last
  std::map<DeviceHandle, Object> handles_;
  std::vector<OpenRequest> openRequests_;
  std::uint32_t lastError_ = 0;
  std::uint32_t nextVolume_ = 1;
  std::uintptr_t nextHandle_ = 0x2000;
  bool symbolicLinkFunctions_ = true;
  bool dosRedefinitions_ = true;
};

}  // namespace sim

// The physical drives of the machine (numbers 0 to 31), found once per run,
// each with the description of its partitions; whether a drive is a
// solid-state drive; whether a drive letter lies on a drive. The manager owns
// its drive devices, each device its description; a drive's handle is open
// only while the drive is read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "disk/Source/Drive.h"
#include "platform/DeviceHandle.h"
#include "platform/Text.h"

namespace PER {

// One Win32 file handle, opened by path and closed with the object.
class File {
 public:
  File() = default;
  virtual ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  virtual bool Open();
  void Close();

  bool Opened = false;
  DeviceHandle Handle = DeviceHandle::Null;
  bool ReadOnly = false;
  bool CreateAlways = false;
  AnsiString Path;
};

// One physical drive, "\\.\PhysicalDrive<Number>".
class DriveDevice : public File {
 public:
  explicit DriveDevice(std::int32_t number);
  ~DriveDevice() override;

  // Opens the drive, describes it by its partition style and closes it again.
  bool Open() override;

  std::int32_t Number;
  std::unique_ptr<DriveData> Data;
};

// Walks the drive numbers 0 to 31, opening the drive of the current number.
class DriverTraverser {
 public:
  static constexpr std::uint32_t DriveNumberLimit = 32;

  explicit DriverTraverser(std::uint32_t number = 0) : Number(number) {}

  bool IsOpen() const { return Device != nullptr; }
  bool Open();
  // The opened drive of the current number, handed over to the caller; null
  // when the drive cannot be opened.
  std::unique_ptr<DriveDevice> Current();
  bool AtEnd() const { return Number >= DriveNumberLimit; }
  void Next();
  void Close() { Device.reset(); }

  std::unique_ptr<DriveDevice> Device;
  std::uint32_t Number;
};

class DriveManager {
 public:
  // Finds every drive that can be opened, in ascending number.
  DriveManager();
  DriveManager(const DriveManager&) = delete;
  DriveManager& operator=(const DriveManager&) = delete;

  // The process-wide manager, built on first use and never refreshed.
  static DriveManager& Instance();

  std::size_t DriveCount() const { return Drives.size(); }
  DriveData& DriveDataAt(std::size_t Index) const;
  int IndexOfDriveNumber(std::int32_t number) const;

  std::vector<std::unique_ptr<DriveDevice>> Drives;
  std::unique_ptr<DriverTraverser> Traverser;
};

// The drive reports non-rotating media in its IDENTIFY data or, when it does
// not answer IDENTIFY, the storage stack says it incurs no seek penalty.
bool IsSsdDrive(std::int32_t number);

// Whether a partition of drive `number` has a letter text starting with
// `letter` (case-sensitive). The drive must be one of the manager's.
bool IsLetterOnDrive(const DriveManager& manager, char16_t letter, std::int32_t number);
bool IsLetterOnDrive(char16_t letter, std::int32_t number);

}  // namespace PER

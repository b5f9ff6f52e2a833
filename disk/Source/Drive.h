// The description of one physical drive: its partition style and the ordered
// list of its partitions and unallocated stretches, read from Windows when
// the description is built. A description shares its drive's handle (owned
// by the PER::DriveDevice) and owns its partition records.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "disk/Source/DriveLayout.h"
#include "platform/DeviceHandle.h"
#include "platform/Text.h"

namespace PER {

// What a partition record stands for.
enum PartitionKind : std::int32_t {
  DataPartition = 0,       // MBR primary, GPT basic data or recovery partition
  ExtendedPartition = 1,   // MBR extended partition
  LogicalDrive = 2,        // MBR logical drive, or an empty extended partition's placeholder
  ReservedPartition = 3,   // GPT Microsoft reserved partition
  EfiSystemPartition = 4,  // GPT EFI system partition
  UnusedSpace = 5,         // unallocated space, or a GPT partition of another type
};

// One partition, or one stretch of unallocated space (Number 0, Info zero).
struct _Partition {
  std::uint32_t Index = 0;  // position in the list, gaps included
  std::int32_t Number = 0;  // PartitionNumber from the layout
  std::uint64_t SizeMB = 0;
  std::int32_t Kind = UnusedSpace;
  String Letter;  // "C", or "C:\" once the volume was queried by letter; empty without one
  String Name;    // type name or file-system name
  String Label;   // volume label, "NONAME" for an empty one
  PartitionEntry Info{};
};

// An NT symbolic link's target, through ntdll's link calls looked up at run
// time; false when they are missing, the link cannot be opened or its
// target is longer than `maximumBytes`.
bool ResolveNtSymbolicLink(const String& name, String& target, std::uint16_t maximumBytes);

class DriveData {
 public:
  DriveData(std::int32_t driveNumber, DeviceHandle handle) : Handle(handle), DriveNumber(driveNumber) {}
  virtual ~DriveData() = default;
  DriveData(const DriveData&) = delete;
  DriveData& operator=(const DriveData&) = delete;

  // The partition's file-system name and volume label (see the record). A
  // partition with a letter is asked by its root path, so its letter text
  // becomes "C:\"; one without is opened through its volume device.
  virtual bool QueryVolumeInfo(_Partition& partition, String& fileSystemName, String& label);
  virtual bool ReadLayout() = 0;
  virtual void GetDiskIdText(String& text) = 0;
  virtual int PartitionStyle() = 0;
  // The drive letter whose DOS device is the partition's volume device.
  virtual bool FindDriveLetter(std::int32_t partitionNumber, char16_t& letter);

  std::size_t PartitionCount() const { return m_Partition.size(); }
  const _Partition& PartitionAt(std::size_t Index) const;
  // Asked of the drive anew on every call; 0 when the drive does not answer.
  std::uint64_t GetDiskSize();

  std::int32_t GetDriveNumber() const { return DriveNumber; }

 protected:
  // Sends IOCTL_DISK_GET_DRIVE_LAYOUT_EX with ever larger buffers while the
  // drive asks for more room; false when it fails for another reason.
  bool RequestLayout(DriveLayout& layout);
  // Appends the record and gives it its Index.
  _Partition& Append(std::unique_ptr<_Partition> partition);
  _Partition& AppendGap(std::uint64_t bytes, std::int32_t kind = UnusedSpace);
  // The drive letter of the partition numbered `number`, or empty.
  String LetterOf(std::int32_t number);

  std::deque<std::unique_ptr<_Partition>> m_Partition;
  DeviceHandle Handle;
  std::int32_t DriveNumber;
};

class MBRData final : public DriveData {
 public:
  MBRData(std::int32_t driveNumber, DeviceHandle handle);
  bool ReadLayout() override;
  void GetDiskIdText(String& text) override;
  int PartitionStyle() override { return 0; }

  std::uint32_t Signature = 0;
  std::uint32_t LayoutEntryCount = 0;
  std::uint32_t TracksPerCylinder = 0;
  std::uint32_t SectorsPerTrack = 0;
  std::uint32_t BytesPerSector = 0;

 private:
  bool ReadGeometry();
  // Appends a gap record when `start` lies at least two cylinders beyond the
  // cylinder of `previousEnd`; then `previousEnd` becomes `start`.
  void AppendCylinderGap(std::uint64_t& previousEnd, std::uint64_t start);
  void AppendPartition(const PartitionEntry& entry, std::int32_t kind, bool withLetter);
  // The first entry of each later group of four, in disk order; a drive
  // starting before its extended partition is taken to start with it.
  void AppendLogicalDrives(const std::vector<PartitionEntry>& entries, std::uint64_t extendedStart,
                           std::uint64_t& previousEnd);
  std::uint64_t BytesPerCylinder() const;
};

class GPTData final : public DriveData {
 public:
  GPTData(std::int32_t driveNumber, DeviceHandle handle);
  bool ReadLayout() override;
  void GetDiskIdText(String& text) override;
  int PartitionStyle() override { return 1; }

  Guid DiskId{};
  std::uint32_t LayoutEntryCount = 0;

 private:
  void AppendPartition(const PartitionEntry& entry);
};

// A drive without a partition table: no partitions, and no need of the
// drive's handle. It keeps the drive number so the drive can be found by it.
class RAWData final : public DriveData {
 public:
  explicit RAWData(std::int32_t driveNumber) : DriveData(driveNumber, DeviceHandle::Invalid) {}
  bool ReadLayout() override { return true; }
  void GetDiskIdText(String& text) override { text.clear(); }
  int PartitionStyle() override { return 2; }
};

}  // namespace PER

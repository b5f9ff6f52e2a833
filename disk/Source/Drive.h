// The description of one physical drive: its partition style and the ordered
// list of its partitions and unallocated stretches, read from Windows when
// the description is built. A description holds no handle of its drive: it
// reads through one open only for the time of the reading, and owns its
// partition records.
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

// "\\.\PhysicalDrive<number>", the Win32 path of a physical drive.
AnsiString PhysicalDrivePath(std::int32_t number);

// An NT symbolic link's target, through ntdll's link calls looked up at run
// time; false when they are missing, the link cannot be opened or its
// target is longer than `maximumBytes`.
bool ResolveNtSymbolicLink(const String& name, String& target, std::uint16_t maximumBytes);

class DriveData {
 public:
  explicit DriveData(std::int32_t driveNumber) : DriveNumber(driveNumber) {}
  virtual ~DriveData() = default;
  DriveData(const DriveData&) = delete;
  DriveData& operator=(const DriveData&) = delete;

  // The partition's file-system name and volume label (see the record). A
  // partition with a letter is asked by its root path, so its letter text
  // becomes "C:\"; one without is opened through its volume device.
  virtual bool QueryVolumeInfo(_Partition& partition, String& fileSystemName, String& label);
  // Reads the partitions anew, opening the drive for the time of the reading.
  bool ReadLayout();
  virtual void GetDiskIdText(String& text) = 0;
  virtual int PartitionStyle() = 0;
  // The drive letter whose DOS device is the partition's volume device.
  virtual bool FindDriveLetter(std::int32_t partitionNumber, char16_t& letter);

  std::size_t PartitionCount() const { return m_Partition.size(); }
  const _Partition& PartitionAt(std::size_t Index) const;
  // Asked of the drive anew on every call, opened for it; 0 when the drive
  // does not answer.
  std::uint64_t GetDiskSize();

  std::int32_t GetDriveNumber() const { return DriveNumber; }

 protected:
  // Reads the partitions through `drive`, open for reading.
  virtual bool ReadLayoutFrom(DeviceHandle drive) = 0;
  // Sends IOCTL_DISK_GET_DRIVE_LAYOUT_EX with ever larger buffers while the
  // drive asks for more room; false when it fails for another reason.
  bool RequestLayout(DeviceHandle drive, DriveLayout& layout);
  std::uint64_t DiskSize(DeviceHandle drive);
  // Appends the record and gives it its Index.
  _Partition& Append(std::unique_ptr<_Partition> partition);
  _Partition& AppendGap(std::uint64_t bytes, std::int32_t kind = UnusedSpace);
  // The drive letter of the partition numbered `number`, or empty.
  String LetterOf(std::int32_t number);

  std::deque<std::unique_ptr<_Partition>> m_Partition;
  std::int32_t DriveNumber;
};

class MBRData final : public DriveData {
 public:
  // Reads the partitions through `drive`, open for reading.
  MBRData(std::int32_t driveNumber, DeviceHandle drive);
  void GetDiskIdText(String& text) override;
  int PartitionStyle() override { return 0; }

  std::uint32_t Signature = 0;
  std::uint32_t LayoutEntryCount = 0;
  std::uint32_t TracksPerCylinder = 0;
  std::uint32_t SectorsPerTrack = 0;
  std::uint32_t BytesPerSector = 0;

 private:
  bool ReadLayoutFrom(DeviceHandle drive) override;
  bool ReadGeometry(DeviceHandle drive);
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
  // Reads the partitions through `drive`, open for reading.
  GPTData(std::int32_t driveNumber, DeviceHandle drive);
  void GetDiskIdText(String& text) override;
  int PartitionStyle() override { return 1; }

  Guid DiskId{};
  std::uint32_t LayoutEntryCount = 0;

 private:
  bool ReadLayoutFrom(DeviceHandle drive) override;
  void AppendPartition(const PartitionEntry& entry);
};

// A drive without a partition table: no partitions to read. It keeps the
// drive number so the drive can be found by it.
class RAWData final : public DriveData {
 public:
  explicit RAWData(std::int32_t driveNumber) : DriveData(driveNumber) {}
  void GetDiskIdText(String& text) override { text.clear(); }
  int PartitionStyle() override { return 2; }

 private:
  bool ReadLayoutFrom(DeviceHandle) override { return true; }
};

}  // namespace PER

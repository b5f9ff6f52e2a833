/*
 * Builds the in-memory description of one physical drive from Windows' disk replies. The drive is
 * opened read-only and its layout is requested with a growing buffer, then decoded. The GPT or MBR
 * subclass walks the entries in order, appending one owned record per partition and one per
 * stretch of unallocated space large enough to count, each numbered by its position. Drive letters
 * are found by resolving the partition's NT device link and matching it against each letter's
 * first DOS device target. File-system name and label come from the volume, reached by letter or,
 * without one, through its device or a temporary DOS name.
 */
#include "disk/Source/Drive.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Assert.h"
#include "platform/DeviceHandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace PER {
namespace {

// Byte limit for a resolved link target, passed to ResolveNtSymbolicLink by both
// QueryLetterlessVolume and FindDriveLetter.
constexpr std::uint16_t LinkTargetBytes = 1024;
// Room for 26 entries of "X:\" and a zero, plus the final zero.
constexpr std::uint32_t DriveStringsLength = 105;
// Each entry "X:\" plus its zero takes four units, so entry n starts at unit 4n: the first at 0,
// the second at 4.
constexpr std::size_t DriveStringStride = 4;
constexpr std::uint32_t DosDeviceTargetUnits = 1024;
constexpr std::uint32_t VolumeNameUnits = 261;
constexpr std::uint32_t VolumeOpenAccess = GENERIC_READ | FILE_READ_ATTRIBUTES | FILE_READ_EA;
constexpr std::uint32_t ShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

const String TemporaryDeviceName = u"1:";
const String TemporaryDevicePath = u"\\\\.\\1:";
const String EmptyLabelText = u"NONAME";
const String UnusedSpaceName = u"Entry Unused";

// DISK_GEOMETRY_EX as far as it is read.
constexpr std::size_t GeometryReplySize = 40;
constexpr std::size_t TracksPerCylinderOffset = 12;
constexpr std::size_t SectorsPerTrackOffset = 16;
constexpr std::size_t BytesPerSectorOffset = 20;
constexpr std::size_t DiskSizeOffset = 24;

// The layout buffer starts with room for 4 entries and grows by 4. A drive
// that keeps asking for more is given up on rather than fed for ever.
constexpr std::size_t LayoutBufferBaseSize = 624;
// Four more 144-byte entries per retry; the base 624 is the 48-byte header plus four such entries.
constexpr std::size_t LayoutBufferGrowth = 576;
// With this cap the largest buffer tried is 624 + 576 × 255 = 147,504 bytes.
constexpr std::size_t MaximumLayoutRequests = 256;

// GPT gaps of 0x200000 bytes (2 MiB) or less get no record; only a larger distance is listed.
constexpr std::uint64_t GptGapThreshold = 0x200000;

constexpr std::size_t MbrTableEntries = 4;
constexpr std::size_t LogicalDriveGroupSize = 4;
// More entries than the MBR's own table plus one group mean logical drives.
constexpr std::uint32_t LayoutEntriesWithLogicalDrives = 8;
// Unused table slots are skipped both among the primaries and among the logical drives.
constexpr std::uint8_t MbrUnusedType = 0x00;
// Either of these two type bytes makes MBRData::ReadLayoutFrom treat an entry as an extended
// partition.
constexpr std::uint8_t MbrExtendedType = 0x05;
constexpr std::uint8_t MbrExtendedLbaType = 0x0F;

// Lays out a GUID in the byte order that GuidText and EntryGptPartitionType use: the first three
// fields low byte first, the last eight bytes as given. Example: data1 0x11223344 gives bytes 44
// 33 22 11.
constexpr Guid GuidOf(std::uint32_t data1, std::uint16_t data2, std::uint16_t data3,
                      std::array<std::uint8_t, 8> data4) {
  return {std::uint8_t(data1), std::uint8_t(data1 >> 8), std::uint8_t(data1 >> 16), std::uint8_t(data1 >> 24),
          std::uint8_t(data2), std::uint8_t(data2 >> 8), std::uint8_t(data3), std::uint8_t(data3 >> 8),
          data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]};
}

// Compared byte for byte with each GPT entry's type in GPTData::AppendPartition; a type matching
// none of the four gives an UnusedSpace record.
constexpr Guid ReservedPartitionType =
    GuidOf(0xE3C9E316, 0x0B5C, 0x4DB8, {0x81, 0x7D, 0xF9, 0x2D, 0xF0, 0x02, 0x15, 0xAE});
constexpr Guid EfiSystemPartitionType =
    GuidOf(0xC12A7328, 0xF81F, 0x11D2, {0xBA, 0x4B, 0x00, 0xA0, 0xC9, 0x3E, 0xC9, 0x3B});
constexpr Guid BasicDataPartitionType =
    GuidOf(0xEBD0A0A2, 0xB9E5, 0x4433, {0x87, 0xC0, 0x68, 0xB6, 0xB7, 0x26, 0x99, 0xC7});
constexpr Guid RecoveryPartitionType =
    GuidOf(0xDE94BBA4, 0x06D1, 0x4D40, {0xA1, 0x6A, 0xBF, 0xD5, 0x01, 0x79, 0xD6, 0xAC});

platform::Devices& Devices() { return platform::TheMachine().devices(); }
platform::Volumes& Volumes() { return platform::TheMachine().volumes(); }

// Every request on a drive only reads, so the drive is opened for reading.
DeviceHandleOwner OpenPhysicalDrive(std::int32_t number) {
  return {Devices().CreateFileA(PhysicalDrivePath(number), GENERIC_READ, ShareReadWrite, OPEN_EXISTING, 0),
          DeviceHandleOwner::Closer::CloseHandle};
}

// Truncates: 1,572,864 bytes (1.5 MiB) gives 1, and anything under 1 MiB gives 0.
std::uint64_t MiB(std::uint64_t bytes) { return bytes / 1024 / 1024; }

// One past the last byte: start 1,048,576 with length 2,097,152 gives 3,145,728.
std::uint64_t EntryEnd(const PartitionEntry& entry) {
  return EntryStartingOffset(entry) + EntryPartitionLength(entry);
}

String DecimalText(std::int64_t value) {
  // std::to_string gives ASCII digits and a leading '-', so widening each char to char16_t is
  // exact.
  std::string digits = std::to_string(value);
  return String(digits.begin(), digits.end());
}

String PartitionDeviceName(std::int32_t driveNumber, std::int32_t partitionNumber) {
  // Drive 0, partition 2 gives "\Device\Harddisk0\Partition2", the NT link resolved to reach the
  // partition's volume device.
  return u"\\Device\\Harddisk" + DecimalText(driveNumber) + u"\\Partition" + DecimalText(partitionNumber);
}

// QueryDosDeviceW can return several zero-separated targets; only the first counts. Without a
// zero, find yields npos and the whole string is kept.
String FirstString(const String& multiString) { return multiString.substr(0, multiString.find(u'\0')); }

// A DOS device name is global to the logon session, so the temporary one is
// removed again, by its exact target so that another definition of the same
// name survives.
class TemporaryDosDevice {
 public:
  // defined_ records whether the definition succeeded, so the destructor removes only a name this
  // object added.
  explicit TemporaryDosDevice(const String& target)
      : target_(target), defined_(Volumes().DefineDosDeviceW(DDD_RAW_TARGET_PATH, TemporaryDeviceName, target)) {}
  ~TemporaryDosDevice() {
    if (defined_) {
      Volumes().DefineDosDeviceW(DDD_RAW_TARGET_PATH | DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE,
                                 TemporaryDeviceName, target_);
    }
  }
  // Copying is deleted so the removal in the destructor runs once per definition.
  TemporaryDosDevice(const TemporaryDosDevice&) = delete;
  TemporaryDosDevice& operator=(const TemporaryDosDevice&) = delete;
  bool IsDefined() const { return defined_; }

 private:
  String target_;
  bool defined_;
};

DeviceHandleOwner OpenVolume(const String& path) {
  return {Devices().CreateFileW(path, VolumeOpenAccess, ShareReadWrite, OPEN_EXISTING, 0),
          DeviceHandleOwner::Closer::CloseHandle};
}

bool QueryVolumeByHandle(const DeviceHandleOwner& volume, platform::VolumeInformation& information) {
  return Volumes().GetVolumeInformationByHandleW(volume.Get(), VolumeNameUnits, VolumeNameUnits, information);
}

// CreateFileW takes Win32 paths, so the NT name of a volume device usually
// does not open; a DOS device name pointing at it does.
bool QueryLetterlessVolume(std::int32_t driveNumber, std::int32_t partitionNumber,
                           platform::VolumeInformation& information) {
  String target;
  if (!ResolveNtSymbolicLink(PartitionDeviceName(driveNumber, partitionNumber), target, LinkTargetBytes)) {
    return false;
  }
  // The target is tried directly first; the temporary DOS name is set up only when that open
  // fails.
  if (DeviceHandleOwner volume = OpenVolume(target); volume.IsValid()) return QueryVolumeByHandle(volume, information);
  TemporaryDosDevice dosDevice(target);
  // Without our definition the name may still lead to another volume.
  if (!dosDevice.IsDefined()) return false;
  // Declared after dosDevice, so this handle is closed before the destructor removes the DOS name.
  DeviceHandleOwner volume = OpenVolume(TemporaryDevicePath);
  return volume.IsValid() && QueryVolumeByHandle(volume, information);
}

}  // namespace

AnsiString PhysicalDrivePath(std::int32_t number) { return "\\\\.\\PhysicalDrive" + std::to_string(number); }

bool ResolveNtSymbolicLink(const String& name, String& target, std::uint16_t maximumBytes) {
  // ntdll's link functions are looked up first; without them nothing else is attempted.
  if (!Devices().LoadNtSymbolicLinkFunctions()) return false;
  DeviceHandle opened = DeviceHandle::Invalid;
  if (Devices().NtOpenSymbolicLinkObject(name, SYMBOLIC_LINK_QUERY, OBJ_CASE_INSENSITIVE, opened) != STATUS_SUCCESS) {
    return false;
  }
  // Closed with NtClose, matching how the link was opened, when this function returns.
  DeviceHandleOwner link(opened, DeviceHandleOwner::Closer::NtClose);
  return Devices().NtQuerySymbolicLinkObject(link.Get(), maximumBytes, target) == STATUS_SUCCESS;
}

bool DriveData::QueryVolumeInfo(_Partition& partition, String& fileSystemName, String& label) {
  platform::VolumeInformation volume;
  bool answered;
  if (partition.Letter.empty()) {
    answered = QueryLetterlessVolume(DriveNumber, partition.Number, volume);
  } else {
    // The letter becomes the root path, "C" to "C:\", which GetVolumeInformationW needs; the
    // record keeps that form afterwards.
    partition.Letter += u":\\";
    answered = Volumes().GetVolumeInformationW(partition.Letter, VolumeNameUnits, VolumeNameUnits, volume);
  }
  // On failure both outputs are emptied, so a caller passing the record's own Name loses whatever
  // it held.
  if (!answered) {
    fileSystemName.clear();
    label.clear();
    return false;
  }
  fileSystemName = volume.fileSystemName;
  // An empty volume label is shown as "NONAME"; a non-empty one passes through unchanged.
  label = volume.volumeName.empty() ? EmptyLabelText : volume.volumeName;
  return true;
}

bool DriveData::FindDriveLetter(std::int32_t partitionNumber, char16_t& letter) {
  // Zeroed first so letter reads 0 on every false return.
  letter = 0;
  String target;
  if (!ResolveNtSymbolicLink(PartitionDeviceName(DriveNumber, partitionNumber), target, LinkTargetBytes)) {
    return false;
  }
  String drives;
  Volumes().GetLogicalDriveStringsW(DriveStringsLength, drives);
  // Stops at the size or at a zero where an entry should start, the empty string that ends the
  // list.
  for (std::size_t at = 0; at < drives.size() && drives[at] != u'\0'; at += DriveStringStride) {
    String targets;
    // String{drives[at], u':'} builds "C:" from "C:\"; the letter matches when its first DOS
    // device target equals the partition's resolved link target.
    if (Volumes().QueryDosDeviceW(String{drives[at], u':'}, targets, DosDeviceTargetUnits) != 0 &&
        FirstString(targets) == target) {
      letter = drives[at];
      return true;
    }
  }
  return false;
}

const _Partition& DriveData::PartitionAt(std::size_t Index) const {
  ASSERT(Index < m_Partition.size());
  return *m_Partition[Index];
}

bool DriveData::ReadLayout() {
  DeviceHandleOwner drive = OpenPhysicalDrive(DriveNumber);
  // The handle lives only for this call; the virtual ReadLayoutFrom does the parsing, and
  // RAWData's returns true at once.
  return drive.IsValid() && ReadLayoutFrom(drive.Get());
}

std::uint64_t DriveData::GetDiskSize() {
  DeviceHandleOwner drive = OpenPhysicalDrive(DriveNumber);
  // 0 stands both for a drive that does not open and for a geometry request that fails.
  return drive.IsValid() ? DiskSize(drive.Get()) : 0;
}

std::uint64_t DriveData::DiskSize(DeviceHandle drive) {
  std::uint8_t reply[GeometryReplySize] = {};
  std::uint32_t returned = 0;
  if (!Devices().DeviceIoControl(drive, IOCTL_DISK_GET_DRIVE_GEOMETRY_EX, nullptr, 0, reply, sizeof reply,
                                 returned) ||
      returned < DiskSizeOffset + sizeof(std::uint64_t)) {
    return 0;
  }
  return ReadUint64(reply, DiskSizeOffset);
}

bool DriveData::RequestLayout(DeviceHandle drive, DriveLayout& layout) {
  // The first request has room for four entries; each ERROR_INSUFFICIENT_BUFFER adds room for four
  // more, up to MaximumLayoutRequests attempts.
  for (std::size_t request = 0; request < MaximumLayoutRequests; ++request) {
    std::vector<std::uint8_t> reply(LayoutBufferBaseSize + LayoutBufferGrowth * request);
    std::uint32_t returned = 0;
    if (Devices().DeviceIoControl(drive, IOCTL_DISK_GET_DRIVE_LAYOUT_EX, nullptr, 0, reply.data(),
                                  static_cast<std::uint32_t>(reply.size()), returned)) {
      // returned is capped at the buffer size so decoding never reads past the vector, whatever
      // count the driver reports.
      layout = DecodeDriveLayout(reply.data(), std::min<std::size_t>(returned, reply.size()));
      return true;
    }
    // Any error other than a too-small buffer ends the attempts at once with false.
    if (Devices().GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
  }
  return false;
}

_Partition& DriveData::Append(std::unique_ptr<_Partition> partition) {
  // Index is the record's position before the push, so records are numbered 0, 1, 2 and on in list
  // order, gaps included.
  partition->Index = static_cast<std::uint32_t>(m_Partition.size());
  m_Partition.push_back(std::move(partition));
  return *m_Partition.back();
}

_Partition& DriveData::AppendGap(std::uint64_t bytes, std::int32_t kind) {
  auto gap = std::make_unique<_Partition>();
  // A gap keeps Number 0, an empty Letter and a zero Info; only its size, name and kind are set.
  gap->SizeMB = MiB(bytes);
  gap->Name = UnusedSpaceName;
  gap->Kind = kind;
  return Append(std::move(gap));
}

String DriveData::LetterOf(std::int32_t number) {
  char16_t letter = 0;
  // String(1, letter) is a one-character text such as "C"; QueryVolumeInfo later turns it into a
  // root path.
  return FindDriveLetter(number, letter) ? String(1, letter) : String();
}

// ---- GUID partition table ----

GPTData::GPTData(std::int32_t driveNumber, DeviceHandle drive) : DriveData(driveNumber) {
  // Qualified, so this class's own reader runs; its result is not kept, and a failed request
  // leaves the list empty.
  GPTData::ReadLayoutFrom(drive);
}

bool GPTData::ReadLayoutFrom(DeviceHandle drive) {
  DriveLayout layout;
  if (!RequestLayout(drive, layout)) return false;
  DiskId = layout.DiskId;
  // Counts the entries the reply held, before the placeholder below can be added.
  LayoutEntryCount = static_cast<std::uint32_t>(layout.Entries.size());
  // Records from an earlier read are dropped so ReadLayout can rebuild the list.
  m_Partition.clear();
  // An empty table still lists its zero-filled first entry, as unused space.
  if (layout.Entries.empty()) layout.Entries.emplace_back();
  const std::vector<PartitionEntry>& entries = layout.Entries;
  AppendPartition(entries[0]);
  for (std::size_t i = 1; i < entries.size(); ++i) {
    // Gaps are measured from the end of the previous entry in reply order; entries are not sorted
    // here.
    std::uint64_t previousEnd = EntryEnd(entries[i - 1]);
    std::uint64_t start = EntryStartingOffset(entries[i]);
    // Example: previous end 1,048,576 and start 5,242,880 leave 4,194,304 bytes, more than
    // 2,097,152, so a 4 MiB gap record goes between them.
    if (previousEnd + GptGapThreshold < start) AppendGap(start - previousEnd);
    AppendPartition(entries[i]);
    // The trailing gap is checked once, at the last entry; a layout of one entry never enters this
    // loop body, so it gets none.
    if (i + 1 == entries.size()) {
      std::uint64_t end = EntryEnd(entries[i]);
      // The disk size is fetched only here; a failed request returns 0, which lists no trailing
      // gap.
      std::uint64_t diskSize = DiskSize(drive);
      if (end + GptGapThreshold < diskSize) AppendGap(diskSize - end);
    }
  }
  return true;
}

void GPTData::AppendPartition(const PartitionEntry& entry) {
  auto partition = std::make_unique<_Partition>();
  _Partition& p = *partition;
  p.Info = entry;
  p.SizeMB = MiB(EntryPartitionLength(entry));
  p.Number = EntryPartitionNumber(entry);
  // The letter is looked up for every GPT entry, reserved and unrecognized types included.
  p.Letter = LetterOf(p.Number);
  Guid type = EntryGptPartitionType(entry);
  if (type == ReservedPartitionType) {
    p.Name = u"Microsoft reserved partition";
    p.Kind = ReservedPartition;
  } else if (type == EfiSystemPartitionType) {
    p.Kind = EfiSystemPartition;
    // Only the label from this query stays: Name is set to the fixed type name right after.
    QueryVolumeInfo(p, p.Name, p.Label);
    p.Name = u"EFI system partition";
  } else if (type == BasicDataPartitionType || type == RecoveryPartitionType) {
    p.Kind = DataPartition;
    p.Name = type == BasicDataPartitionType ? u"BASIC data partition" : u"Windows recovery environment partition";
    // This replaces Name with the file-system name on success, or empties it on failure.
    QueryVolumeInfo(p, p.Name, p.Label);
  } else {
    p.Name = UnusedSpaceName;
    p.Kind = UnusedSpace;
  }
  Append(std::move(partition));
}

void GPTData::GetDiskIdText(String& text) { text = GuidText(DiskId); }

// ---- Master boot record ----

MBRData::MBRData(std::int32_t driveNumber, DeviceHandle drive) : DriveData(driveNumber) {
  // Qualified, as in GPTData; the result is not kept, and a failed read leaves no records.
  MBRData::ReadLayoutFrom(drive);
}

bool MBRData::ReadLayoutFrom(DeviceHandle drive) {
  DriveLayout layout;
  if (!RequestLayout(drive, layout)) return false;
  Signature = layout.Signature;
  LayoutEntryCount = static_cast<std::uint32_t>(layout.Entries.size());
  m_Partition.clear();
  // Without a usable geometry the list stays empty yet the read reports success, since gaps cannot
  // be placed in cylinders.
  if (!ReadGeometry(drive)) return true;

  std::vector<PartitionEntry> primaries;
  // Only the first four entries are the MBR's own table; min covers a reply holding fewer.
  for (std::size_t i = 0; i < std::min(layout.Entries.size(), MbrTableEntries); ++i) {
    if (EntryMbrPartitionType(layout.Entries[i]) != MbrUnusedType) primaries.push_back(layout.Entries[i]);
  }
  // stable_sort keeps reply order among entries with equal start offsets.
  std::stable_sort(primaries.begin(), primaries.end(), [](const PartitionEntry& a, const PartitionEntry& b) {
    return EntryStartingOffset(a) < EntryStartingOffset(b);
  });

  // previousEnd tracks the end of what has been listed so far, starting at the beginning of the
  // disk.
  std::uint64_t previousEnd = 0;
  for (const PartitionEntry& entry : primaries) {
    std::uint8_t type = EntryMbrPartitionType(entry);
    if (type != MbrExtendedType && type != MbrExtendedLbaType) {
      // This also sets previousEnd to the entry's start, which the line after next moves to its
      // end.
      AppendCylinderGap(previousEnd, EntryStartingOffset(entry));
      AppendPartition(entry, DataPartition, true);
      previousEnd = EntryEnd(entry);
      continue;
    }
    // The extended record comes first, then the gap before it, then its contents.
    std::uint64_t extendedEnd = EntryEnd(entry);
    AppendPartition(entry, ExtendedPartition, false);
    AppendCylinderGap(previousEnd, EntryStartingOffset(entry));
    if (LayoutEntryCount >= LayoutEntriesWithLogicalDrives) {
      // previousEnd now equals the extended partition's start, set by the gap call above, so the
      // first logical drive is measured from there.
      AppendLogicalDrives(layout.Entries, EntryStartingOffset(entry), previousEnd);
      // Space after the last logical drive up to the end of the extended partition, listed only if
      // at least two cylinders away.
      AppendCylinderGap(previousEnd, extendedEnd);
    } else {
      // With fewer entries, the whole extended partition is listed as one LogicalDrive-kind unused
      // stretch.
      AppendGap(EntryPartitionLength(entry), LogicalDrive);
    }
    previousEnd = extendedEnd;
  }
  // Trailing space up to the disk's size; a failed size request gives 0, which lists no gap.
  AppendCylinderGap(previousEnd, DiskSize(drive));
  return true;
}

bool MBRData::ReadGeometry(DeviceHandle drive) {
  std::uint8_t reply[GeometryReplySize] = {};
  std::uint32_t returned = 0;
  if (!Devices().DeviceIoControl(drive, IOCTL_DISK_GET_DRIVE_GEOMETRY_EX, nullptr, 0, reply, sizeof reply,
                                 returned) ||
      returned < DiskSizeOffset) {
    return false;
  }
  TracksPerCylinder = ReadUint32(reply, TracksPerCylinderOffset);
  SectorsPerTrack = ReadUint32(reply, SectorsPerTrackOffset);
  BytesPerSector = ReadUint32(reply, BytesPerSectorOffset);
  // Gaps are measured in cylinders: a geometry without any cannot place them.
  return BytesPerCylinder() != 0;
}

std::uint64_t MBRData::BytesPerCylinder() const {
  std::uint64_t sectors = std::uint64_t(TracksPerCylinder) * SectorsPerTrack;
  // Returns 0 when the product would exceed INT64_MAX, keeping AppendCylinderGap's signed division
  // in range; ReadGeometry then refuses the geometry. Example: 255 × 63 × 512 = 8,225,280 bytes
  // per cylinder.
  if (BytesPerSector != 0 && sectors > std::uint64_t(INT64_MAX) / BytesPerSector) return 0;
  return sectors * BytesPerSector;
}

void MBRData::AppendCylinderGap(std::uint64_t& previousEnd, std::uint64_t start) {
  // Nonzero here: ReadLayoutFrom goes on only when ReadGeometry accepted a nonzero cylinder size.
  auto cylinder = static_cast<std::int64_t>(BytesPerCylinder());
  std::int64_t startCylinder = static_cast<std::int64_t>(start) / cylinder;
  std::int64_t endCylinder = static_cast<std::int64_t>(previousEnd) / cylinder;
  // startCylinder - endCylinder - 1 > 0, without overflowing on wild offsets.
  if (startCylinder > endCylinder && std::uint64_t(startCylinder) - std::uint64_t(endCylinder) > 1) {
    AppendGap(start - previousEnd);
  }
  // previousEnd moves to start even when no gap was listed or start lies before it.
  previousEnd = start;
}

void MBRData::AppendLogicalDrives(const std::vector<PartitionEntry>& entries, std::uint64_t extendedStart,
                                  std::uint64_t& previousEnd) {
  std::vector<PartitionEntry> logicalDrives;
  // Steps through 4, 8, 12 and on, taking a group's first entry only while at least one more entry
  // follows it.
  for (std::size_t at = MbrTableEntries; at + 1 < entries.size(); at += LogicalDriveGroupSize) {
    if (EntryMbrPartitionType(entries[at]) != MbrUnusedType) logicalDrives.push_back(entries[at]);
  }
  std::stable_sort(logicalDrives.begin(), logicalDrives.end(), [](const PartitionEntry& a, const PartitionEntry& b) {
    return EntryStartingOffset(a) < EntryStartingOffset(b);
  });
  for (const PartitionEntry& entry : logicalDrives) {
    // A logical drive reported as starting before the extended partition is measured from the
    // extended start instead.
    AppendCylinderGap(previousEnd, std::max(EntryStartingOffset(entry), extendedStart));
    AppendPartition(entry, LogicalDrive, true);
    // The gap call set previousEnd to the clamped start, so adding the length gives the drive's
    // end from that start.
    previousEnd += EntryPartitionLength(entry);
  }
}

void MBRData::AppendPartition(const PartitionEntry& entry, std::int32_t kind, bool withLetter) {
  auto partition = std::make_unique<_Partition>();
  _Partition& p = *partition;
  p.Info = entry;
  p.SizeMB = MiB(EntryPartitionLength(entry));
  p.Number = EntryPartitionNumber(entry);
  // Extended partitions come with withLetter false and so keep an empty Letter.
  if (withLetter) p.Letter = LetterOf(p.Number);
  p.Kind = kind;
  // Name ends up as the file-system name, or empty when the volume does not answer; Kind is left
  // as set above.
  QueryVolumeInfo(p, p.Name, p.Label);
  Append(std::move(partition));
}

// The unsigned signature is shown as signed decimal: 0xFFFFFFFF gives "-1".
void MBRData::GetDiskIdText(String& text) { text = DecimalText(static_cast<std::int32_t>(Signature)); }

}  // namespace PER

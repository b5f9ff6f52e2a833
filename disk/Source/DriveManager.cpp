#include "disk/Source/DriveManager.h"

#include <optional>
#include <string>

#include "platform/Assert.h"
#include "platform/DeviceHandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace PER {
namespace {

constexpr std::uint32_t ShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

// DISK_GEOMETRY_EX up to the partition style of its partition-information block.
constexpr std::size_t GeometryReplySize = 56;
constexpr std::size_t PartitionStyleOffset = 36;
constexpr std::uint32_t MbrStyle = 0;
constexpr std::uint32_t GptStyle = 1;
constexpr std::uint32_t RawStyle = 2;

// SMART_RCV_DRIVE_DATA: SENDCMDINPARAMS with the IDENTIFY DEVICE command, and
// SENDCMDOUTPARAMS whose 512-byte data follow a 16-byte header.
constexpr std::size_t SmartCommandSize = 32;
constexpr std::size_t SmartCommandRegisterOffset = 10;
constexpr std::uint8_t IdentifyDeviceCommand = 0xEC;
constexpr std::size_t IdentifyDataOffset = 16;
constexpr std::uint32_t IdentifyDataSize = 512;
constexpr std::size_t SmartReplySize = IdentifyDataOffset + IdentifyDataSize;
// IDENTIFY word 217, the nominal media rotation rate; 1 means no rotation.
constexpr std::size_t RotationRateOffset = IdentifyDataOffset + 217 * 2;
constexpr std::uint16_t NonRotatingMedia = 1;

// IOCTL_STORAGE_QUERY_PROPERTY: STORAGE_PROPERTY_QUERY in, and
// DEVICE_SEEK_PENALTY_DESCRIPTOR out with its flag at offset 8.
constexpr std::size_t PropertyQuerySize = 12;
constexpr std::size_t SeekPenaltyReplySize = 12;
constexpr std::size_t IncursSeekPenaltyOffset = 8;

platform::Devices& Devices() { return platform::TheMachine().devices(); }

std::string DecimalText(std::int32_t value) { return std::to_string(value); }

void PutUint32(std::uint8_t* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = std::uint8_t(value >> (8 * i));
}

// Non-rotating media in the drive's IDENTIFY data, or nothing when the drive
// does not answer IDENTIFY (NVMe drives and most behind RAID or USB).
std::optional<bool> ReportsNonRotatingMedia(DeviceHandle drive) {
  std::uint8_t command[SmartCommandSize] = {};
  command[SmartCommandRegisterOffset] = IdentifyDeviceCommand;
  std::uint8_t reply[SmartReplySize] = {};
  PutUint32(reply, IdentifyDataSize);
  std::uint32_t returned = 0;
  if (!Devices().DeviceIoControl(drive, SMART_RCV_DRIVE_DATA, command, sizeof command, reply, sizeof reply,
                                 returned) ||
      returned < RotationRateOffset + 2) {
    return std::nullopt;
  }
  return (reply[RotationRateOffset] | reply[RotationRateOffset + 1] << 8) == NonRotatingMedia;
}

// Windows 7 and later tell from the storage stack whether a drive incurs a
// seek penalty; a drive that does not say is taken to incur one.
bool IncursNoSeekPenalty(DeviceHandle drive) {
  std::uint8_t query[PropertyQuerySize] = {};
  PutUint32(query, StorageDeviceSeekPenaltyProperty);
  PutUint32(query + 4, PropertyStandardQuery);
  std::uint8_t reply[SeekPenaltyReplySize] = {};
  std::uint32_t returned = 0;
  return Devices().DeviceIoControl(drive, IOCTL_STORAGE_QUERY_PROPERTY, query, sizeof query, reply, sizeof reply,
                                   returned) &&
         returned > IncursSeekPenaltyOffset && reply[IncursSeekPenaltyOffset] == 0;
}

}  // namespace

File::~File() { Close(); }

bool File::Open() {
  Close();
  DeviceHandle opened =
      Devices().CreateFileA(Path, ReadOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE, ShareReadWrite,
                            CreateAlways ? CREATE_ALWAYS : OPEN_EXISTING,
                            FILE_FLAG_WRITE_THROUGH | FILE_FLAG_RANDOM_ACCESS);
  if (!IsValidHandle(opened)) return false;
  Handle = opened;
  Opened = true;
  return true;
}

void File::Close() {
  if (!Opened) return;
  Devices().CloseHandle(Handle);
  Handle = DeviceHandle::Null;
  Opened = false;
}

// Every request on a drive only reads, so the drive is opened for reading.
DriveDevice::DriveDevice(std::int32_t number) : Number(number) {
  ReadOnly = true;
  Path = PhysicalDrivePath(number);
}

DriveDevice::~DriveDevice() { Data.reset(); }

bool DriveDevice::Open() {
  Close();
  DeviceHandle opened =
      Devices().CreateFileA(Path, ReadOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE, ShareReadWrite, OPEN_EXISTING, 0);
  if (!IsValidHandle(opened)) return false;
  Handle = opened;
  Opened = true;

  std::uint8_t geometry[GeometryReplySize] = {};
  std::uint32_t returned = 0;
  bool answered = Devices().DeviceIoControl(Handle, IOCTL_DISK_GET_DRIVE_GEOMETRY_EX, nullptr, 0, geometry,
                                            sizeof geometry, returned) &&
                  returned >= PartitionStyleOffset + sizeof(std::uint32_t);
  // Without a geometry nothing tells the table's style, so none is read.
  std::uint32_t style = answered ? ReadUint32(geometry, PartitionStyleOffset) : RawStyle;
  if (style == GptStyle) {
    Data = std::make_unique<GPTData>(Number, Handle);
  } else if (style == MbrStyle) {
    Data = std::make_unique<MBRData>(Number, Handle);
  } else {
    Data = std::make_unique<RAWData>(Number);
  }
  // The description is all the program asks of the drive; a handle kept open
  // would hold the drive for the whole run.
  Close();
  return true;
}

bool DriverTraverser::Open() {
  ASSERT(!IsOpen());
  auto device = std::make_unique<DriveDevice>(static_cast<std::int32_t>(Number));
  if (!device->Open()) return false;
  Device = std::move(device);
  return true;
}

std::unique_ptr<DriveDevice> DriverTraverser::Current() {
  Open();
  return std::move(Device);
}

void DriverTraverser::Next() {
  if (Number < DriveNumberLimit) ++Number;
}

DriveManager::DriveManager() : Traverser(std::make_unique<DriverTraverser>()) {
  for (; !Traverser->AtEnd(); Traverser->Next()) {
    if (std::unique_ptr<DriveDevice> device = Traverser->Current()) Drives.push_back(std::move(device));
  }
}

DriveManager& DriveManager::Instance() {
  // It holds no handle, so going at exit asks nothing of a machine that may
  // be gone by then.
  static DriveManager instance;
  return instance;
}

DriveData& DriveManager::DriveDataAt(std::size_t Index) const {
  ASSERT(Index < Drives.size());
  return *Drives[Index]->Data;
}

int DriveManager::IndexOfDriveNumber(std::int32_t number) const {
  for (std::size_t index = 0; index < Drives.size(); ++index) {
    if (Drives[index]->Data->GetDriveNumber() == number) return static_cast<int>(index);
  }
  return -1;
}

bool IsSsdDrive(std::int32_t number) {
  String path = u"\\\\.\\PHYSICALDRIVE";
  for (char digit : DecimalText(number)) path += char16_t(digit);
  DeviceHandleOwner drive(Devices().CreateFileW(path, GENERIC_READ | GENERIC_WRITE, ShareReadWrite, OPEN_EXISTING, 0),
                          DeviceHandleOwner::Closer::CloseHandle);
  if (!drive.IsValid()) return false;
  std::optional<bool> nonRotating = ReportsNonRotatingMedia(drive.Get());
  return nonRotating ? *nonRotating : IncursNoSeekPenalty(drive.Get());
}

bool IsLetterOnDrive(const DriveManager& manager, char16_t letter, std::int32_t number) {
  const DriveData& data = manager.DriveDataAt(static_cast<std::size_t>(manager.IndexOfDriveNumber(number)));
  for (std::size_t index = 0; index < data.PartitionCount(); ++index) {
    const String& text = data.PartitionAt(index).Letter;
    if (!text.empty() && text[0] == letter) return true;
  }
  return false;
}

bool IsLetterOnDrive(char16_t letter, std::int32_t number) {
  return IsLetterOnDrive(DriveManager::Instance(), letter, number);
}

}  // namespace PER

/*
 * Models the NT object namespace and DOS device names of a machine for tests. Set-up calls fill
 * maps of volumes, physical drives, symbolic links and DOS names, all keyed by ASCII-upper-cased
 * names. A Win32 path \\.\X reaches the most recent DOS definition of X, which FindDevice follows
 * through links to a RAM-disk control device, a RAM disk, a physical drive or a volume. Handles
 * are numbers mapped to the object found, and DeviceIoControl resolves that object again on every
 * call. Failing Win32-style calls store their error through Fail for GetLastError.
 */
#include "sim/SimStorage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/WindowsConstants.h"

namespace sim {
namespace {

constexpr std::int32_t STATUS_INVALID_HANDLE = static_cast<std::int32_t>(0xC0000008);
constexpr std::int32_t STATUS_ACCESS_DENIED = static_cast<std::int32_t>(0xC0000022);
constexpr std::int32_t STATUS_OBJECT_PATH_NOT_FOUND = static_cast<std::int32_t>(0xC000003A);
constexpr std::uint32_t ERROR_MR_MID_NOT_FOUND = 317;
constexpr std::uint32_t ERROR_INVALID_NAME = 123;
constexpr std::uint32_t ERROR_ALREADY_EXISTS = 183;
// Links lead to links at most this deep, as in the object manager.
constexpr int MaximumLinkDepth = 32;

// Prefix of Win32 device paths such as \\.\C:.
const String DevicePathPrefix = u"\\\\.\\";
// Stored upper-cased so it compares directly with Folded names.
const String RamDiskControlName = u"\\DEVICE\\ZTRAMDISKCTL";
const String RamDiskNamePrefix = u"\\DEVICE\\ZTRAMDISK";
// Mixed case: it builds the stored device names and is passed through Folded wherever it is
// matched.
const String HarddiskPrefix = u"\\Device\\Harddisk";
const String DosDirectory = u"\\??\\";

// Upper-cases ASCII a to z only, so \Device\HarddiskVolume1 becomes \DEVICE\HARDDISKVOLUME1; other
// letters are left alone.
String Folded(String name) {
  for (char16_t& unit : name) {
    if (unit >= u'a' && unit <= u'z') unit -= 0x20;
  }
  return name;
}

String Decimal(std::uint64_t value) {
  std::string digits = std::to_string(value);
  return String(digits.begin(), digits.end());
}

// The number in `name` between `prefix` and `suffix`, written as Windows
// writes it (decimal, no leading zeros).
std::optional<std::uint32_t> NumberBetween(const String& name, const String& prefix, const String& suffix) {
  // Requires at least one unit between prefix and suffix.
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return std::nullopt;
  }
  String digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // More than 10 digits is refused before parsing, so the uint64 sum cannot overflow.
  if (digits.size() > 10 || !std::all_of(digits.begin(), digits.end(), [](char16_t u) { return u >= u'0' && u <= u'9'; })) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (char16_t unit : digits) value = value * 10 + (unit - u'0');
  // The round trip through Decimal rejects leading zeros: digits 07 parse to 7, which prints as 7,
  // not 07.
  if (value > UINT32_MAX || Decimal(value) != digits) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

bool IsDriveLetterName(const String& folded) {
  return folded.size() == 2 && folded[1] == u':' && folded[0] >= u'A' && folded[0] <= u'Z';
}

}  // namespace

SimStorage::SimStorage() = default;
SimStorage::~SimStorage() = default;

SimRamDiskDriver& SimStorage::InstallRamDiskDriver() {
  // Installs the driver once; later calls return the same one.
  if (!ramDiskDriver_) ramDiskDriver_.emplace();
  return *ramDiskDriver_;
}

SimPhysicalDrive& SimStorage::AddPhysicalDrive(std::uint32_t number, SimPhysicalDrive drive) {
  String device = HarddiskPrefix + Decimal(number) + u"\\DR0";
  links_[Folded(HarddiskPrefix + Decimal(number) + u"\\Partition0")] = device;
  dosDevices_[Folded(u"PhysicalDrive" + Decimal(number))] = {device};
  drives_[number] = std::make_unique<SimPhysicalDrive>(std::move(drive));
  return *drives_[number];
}

String SimStorage::AddVolume(char16_t letter, SimVolume volume) {
  // Volume numbers count up from 1 and are not reused, so the first volume is
  // \Device\HarddiskVolume1.
  String name = u"\\Device\\HarddiskVolume" + Decimal(nextVolume_++);
  volumes_[Folded(name)] = std::move(volume);
  // Assignment replaces every earlier definition of the letter.
  if (letter != 0) dosDevices_[Folded(String{letter, u':'})] = {name};
  return name;
}

// Drops every definition of the letter, so GetLogicalDrives no longer reports it.
void SimStorage::RemoveDriveLetter(char16_t letter) { dosDevices_.erase(Folded(String{letter, u':'})); }

String SimStorage::AddPartitionVolume(std::uint32_t drive, std::uint32_t partition, char16_t letter,
                                      SimVolume volume) {
  String name = AddVolume(letter, std::move(volume));
  AddSymbolicLink(HarddiskPrefix + Decimal(drive) + u"\\Partition" + Decimal(partition), name);
  return name;
}

void SimStorage::AddSymbolicLink(const String& name, const String& target) { links_[Folded(name)] = target; }

// Throws std::out_of_range when the letter has no DOS name or leads to something other than a
// volume.
SimVolume& SimStorage::DriveVolume(char16_t letter) {
  std::optional<Object> drive = FindDrive(String{letter, u':'});
  if (!drive || drive->kind != ObjectKind::Volume) throw std::out_of_range("no volume has this drive letter");
  return volumes_.at(Folded(drive->name));
}

std::vector<String> SimStorage::DosDeviceTargets(const String& name) const {
  auto found = dosDevices_.find(Folded(name));
  if (found == dosDevices_.end()) return {};
  // Stored oldest first and returned reversed, so the current definition comes first.
  return {found->second.rbegin(), found->second.rend()};
}

std::optional<SimStorage::Object> SimStorage::FindDevice(const String& name) const {
  String current = name;
  // Follows at most MaximumLinkDepth links. A longer or circular chain stops at whatever name it
  // reached, and that name is then looked up as a device.
  for (int depth = 0; depth < MaximumLinkDepth; ++depth) {
    auto link = links_.find(Folded(current));
    if (link == links_.end()) break;
    current = link->second;
  }
  String folded = Folded(current);
  // The control device exists only while the driver is installed. It is tested before the RAM-disk
  // names, whose prefix it shares.
  if (ramDiskDriver_ && folded == RamDiskControlName) return Object{ObjectKind::RamDiskControl, 0, current};
  // A RAM-disk name answers only for a number the driver reports as one of its devices.
  if (auto number = NumberBetween(folded, RamDiskNamePrefix, u""); number && ramDiskDriver_ &&
                                                                 ramDiskDriver_->HasDevice(*number)) {
    return Object{ObjectKind::RamDisk, *number, current};
  }
  if (auto number = NumberBetween(folded, Folded(HarddiskPrefix), u"\\DR0"); number && drives_.count(*number)) {
    return Object{ObjectKind::PhysicalDrive, *number, current};
  }
  // Otherwise it must be an added volume. The Object keeps the spelling reached, while the folded
  // copy is used only for matching.
  if (volumes_.count(folded)) return Object{ObjectKind::Volume, 0, current};
  return std::nullopt;
}

std::optional<SimStorage::Object> SimStorage::FindDosDevice(const String& path) const {
  if (path.compare(0, DevicePathPrefix.size(), DevicePathPrefix) != 0) return std::nullopt;
  auto dosName = dosDevices_.find(Folded(path.substr(DevicePathPrefix.size())));
  if (dosName == dosDevices_.end() || dosName->second.empty()) return std::nullopt;
  // Only the most recent definition is followed.
  return FindDevice(dosName->second.back());
}

std::optional<SimStorage::Object> SimStorage::FindDrive(const String& rootPath) const {
  if (rootPath.size() < 2 || rootPath.size() > 3 || rootPath[1] != u':' ||
      (rootPath.size() == 3 && rootPath[2] != u'\\')) {
    return std::nullopt;
  }
  return FindDosDevice(DevicePathPrefix + rootPath.substr(0, 2));
}

const SimVolume* SimStorage::VolumeOf(const Object& object) const {
  if (object.kind != ObjectKind::Volume) return nullptr;
  auto volume = volumes_.find(Folded(object.name));
  return volume == volumes_.end() ? nullptr : &volume->second;
}

DeviceHandle SimStorage::NewHandle(Object object) {
  // Handles start at 0x2000 and step by 4, so each open gets a value not handed out before.
  auto handle = static_cast<DeviceHandle>(nextHandle_);
  nextHandle_ += 4;
  handles_.emplace(handle, std::move(object));
  return handle;
}

const SimStorage::Object* SimStorage::HandleObject(DeviceHandle handle) const {
  auto found = handles_.find(handle);
  return found == handles_.end() ? nullptr : &found->second;
}

// Stores the Win32 error for GetLastError and returns false, so callers can return Fail(...)
// directly.
bool SimStorage::Fail(long error) {
  lastError_ = static_cast<std::uint32_t>(error);
  return false;
}

// ---- Devices port ----

std::int32_t SimStorage::NtOpenFile(const String& name, std::uint32_t access, std::uint32_t, std::uint32_t,
                                    std::uint32_t, DeviceHandle& handle) {
  // Recorded before the lookup, so failed opens appear in OpenRequests() too.
  openRequests_.push_back({name, access});
  handle = DeviceHandle::Invalid;
  std::optional<Object> device = FindDevice(name);
  if (!device) return STATUS_OBJECT_NAME_NOT_FOUND;
  handle = NewHandle(*device);
  return STATUS_SUCCESS;
}

std::int32_t SimStorage::NtClose(DeviceHandle handle) {
  // Shares the handle map with CloseHandle, so either function closes handles from either opener.
  return handles_.erase(handle) ? STATUS_SUCCESS : STATUS_INVALID_HANDLE;
}

std::uint32_t SimStorage::RtlNtStatusToDosError(std::int32_t status) {
  switch (status) {
    case STATUS_SUCCESS: return ERROR_SUCCESS;
    case STATUS_OBJECT_NAME_NOT_FOUND: return ERROR_FILE_NOT_FOUND;
    case STATUS_OBJECT_PATH_NOT_FOUND: return ERROR_PATH_NOT_FOUND;
    case STATUS_ACCESS_DENIED: return ERROR_ACCESS_DENIED;
    case STATUS_INVALID_HANDLE:
    case STATUS_OBJECT_TYPE_MISMATCH: return ERROR_INVALID_HANDLE;
    case STATUS_BUFFER_TOO_SMALL: return ERROR_INSUFFICIENT_BUFFER;
    // A status without a mapping here gives ERROR_MR_MID_NOT_FOUND.
    default: return ERROR_MR_MID_NOT_FOUND;
  }
}

std::int32_t SimStorage::NtOpenSymbolicLinkObject(const String& name, std::uint32_t, std::uint32_t,
                                                  DeviceHandle& handle) {
  handle = DeviceHandle::Invalid;
  // DOS device names are the links of the \??\ directory.
  if (Folded(name).compare(0, DosDirectory.size(), DosDirectory) == 0) {
    std::vector<String> targets = DosDeviceTargets(name.substr(DosDirectory.size()));
    if (targets.empty()) return STATUS_OBJECT_NAME_NOT_FOUND;
    handle = NewHandle({ObjectKind::SymbolicLink, 0, targets.front()});
    return STATUS_SUCCESS;
  }
  auto link = links_.find(Folded(name));
  // A name that is no link but reaches a device gives STATUS_OBJECT_TYPE_MISMATCH; an unknown name
  // gives STATUS_OBJECT_NAME_NOT_FOUND.
  if (link == links_.end()) return FindDevice(name) ? STATUS_OBJECT_TYPE_MISMATCH : STATUS_OBJECT_NAME_NOT_FOUND;
  // The handle holds the link's direct target, not the end of the chain.
  handle = NewHandle({ObjectKind::SymbolicLink, 0, link->second});
  return STATUS_SUCCESS;
}

std::int32_t SimStorage::NtQuerySymbolicLinkObject(DeviceHandle link, std::uint16_t maximumBytes, String& target) {
  const Object* object = HandleObject(link);
  if (!object) return STATUS_INVALID_HANDLE;
  if (object->kind != ObjectKind::SymbolicLink) return STATUS_OBJECT_TYPE_MISMATCH;
  // maximumBytes counts bytes, so a 23-unit target needs at least 46, with no room asked for a
  // terminator.
  if (object->name.size() * sizeof(char16_t) > maximumBytes) return STATUS_BUFFER_TOO_SMALL;
  target = object->name;
  return STATUS_SUCCESS;
}

DeviceHandle SimStorage::CreateFileW(const String& path, std::uint32_t access, std::uint32_t, std::uint32_t,
                                     std::uint32_t) {
  openRequests_.push_back({path, access});
  if (path.compare(0, DevicePathPrefix.size(), DevicePathPrefix) != 0) {
    // Only devices live here; an NT name taken as a Win32 path names no file.
    Fail(ERROR_PATH_NOT_FOUND);
    return DeviceHandle::Invalid;
  }
  // Device paths resolve through the DOS names: \\.\PhysicalDrive0 reaches \Device\Harddisk0\DR0.
  std::optional<Object> device = FindDosDevice(path);
  if (!device) {
    Fail(ERROR_FILE_NOT_FOUND);
    return DeviceHandle::Invalid;
  }
  return NewHandle(*device);
}

DeviceHandle SimStorage::CreateFileA(const AnsiString& path, std::uint32_t access, std::uint32_t shareMode,
                                     std::uint32_t disposition, std::uint32_t flags) {
  // Each narrow char becomes one UTF-16 unit, with no code-page conversion.
  return CreateFileW(String(path.begin(), path.end()), access, shareMode, disposition, flags);
}

bool SimStorage::DeviceIoControl(DeviceHandle device, std::uint32_t controlCode, const std::uint8_t* input,
                                 std::uint32_t inputSize, std::uint8_t* output, std::uint32_t outputSize,
                                 std::uint32_t& bytesReturned) {
  // Zeroed first, so every failure reports no bytes.
  bytesReturned = 0;
  const Object* object = HandleObject(device);
  if (!object) return Fail(ERROR_INVALID_HANDLE);
  // The handle names its object; a device removed since answers no more.
  std::optional<Object> current = FindDevice(object->name);
  if (!current) return Fail(ERROR_FILE_NOT_FOUND);
  // A control code the device does not handle, and every code sent to a volume, fails with
  // ERROR_INVALID_FUNCTION.
  long error = ERROR_INVALID_FUNCTION;
  switch (current->kind) {
    case ObjectKind::RamDiskControl:
      if (controlCode == SimRamDiskDriver::QueryDriverCode) {
        // The driver is present here, because FindDevice returns the RAM-disk kinds only while it
        // is installed.
        error = ramDiskDriver_->QueryDriver(output, outputSize, bytesReturned);
      }
      break;
    case ObjectKind::RamDisk:
      if (controlCode == SimRamDiskDriver::QueryDeviceCode) {
        error = ramDiskDriver_->QueryDevice(current->number, output, outputSize, bytesReturned);
      }
      break;
    case ObjectKind::PhysicalDrive:
      // Every code goes to the drive, which chooses its own error.
      error = drives_.at(current->number)->Control(controlCode, input, inputSize, output, outputSize, bytesReturned);
      break;
    case ObjectKind::Volume:
    case ObjectKind::SymbolicLink:
      break;
  }
  // Success returns true and leaves the last error alone; any other error is stored and false is
  // returned.
  return error == ERROR_SUCCESS || Fail(error);
}

// An unknown or already closed handle fails with ERROR_INVALID_HANDLE.
bool SimStorage::CloseHandle(DeviceHandle handle) { return handles_.erase(handle) || Fail(ERROR_INVALID_HANDLE); }

// ---- Volumes port ----

std::uint32_t SimStorage::MountedDrives() const {
  std::uint32_t mask = 0;
  for (const auto& [name, targets] : dosDevices_) {
    // Each drive-letter name with at least one definition sets the bit at letter minus A, so C:
    // and D: give 0x4 | 0x8 = 0xC. Names such as PhysicalDrive0 are skipped.
    if (IsDriveLetterName(name) && !targets.empty()) mask |= 1u << (name[0] - u'A');
  }
  return mask;
}

std::uint32_t SimStorage::GetLogicalDrives() { return MountedDrives(); }

std::uint32_t SimStorage::GetLogicalDriveStringsW(std::uint32_t bufferLength, String& buffer) {
  String strings;
  std::uint32_t mask = GetLogicalDrives();
  for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
    // Each root takes four units: letter, colon, backslash and null. C and D give 8 units.
    if (mask & (1u << (letter - u'A'))) strings += String{letter, u':', u'\\', u'\0'};
  }
  // Zero-filled to bufferLength, which supplies the closing null of the list.
  buffer.assign(bufferLength, u'\0');
  // Too short for the roots plus the closing null, the call returns the length needed. With C and
  // D, a length under 9 returns 9; 9 or more copies the strings and returns 8.
  if (strings.size() + 1 > bufferLength) return static_cast<std::uint32_t>(strings.size() + 1);
  std::copy(strings.begin(), strings.end(), buffer.begin());
  return static_cast<std::uint32_t>(strings.size());
}

std::uint32_t SimStorage::QueryDosDeviceW(const String& deviceName, String& targets, std::uint32_t maximumUnits) {
  // Zero-filled to maximumUnits whether or not the call succeeds.
  targets.assign(maximumUnits, u'\0');
  std::vector<String> found = DosDeviceTargets(deviceName);
  if (found.empty()) {
    Fail(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  String list;
  // Targets come most recent first, each ended by a null, with one more null after the last. A
  // single 23-unit target gives 25 units, which is the count returned.
  for (const String& target : found) list += target + u'\0';
  list += u'\0';
  if (list.size() > maximumUnits) {
    Fail(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(list.begin(), list.end(), targets.begin());
  return static_cast<std::uint32_t>(list.size());
}

bool SimStorage::DefineDosDeviceW(std::uint32_t flags, const String& deviceName, const String& targetPath) {
  String key = Folded(deviceName);
  String target = (flags & DDD_RAW_TARGET_PATH) || targetPath.empty() ? targetPath : u"\\??\\" + targetPath;
  // operator[] creates an empty entry for a new name; every path that leaves it empty erases it
  // again.
  std::vector<String>& definitions = dosDevices_[key];
  if (flags & DDD_REMOVE_DEFINITION) {
    auto removed = definitions.end();
    if (!definitions.empty()) {
      // Without an exact match, the most recent definition is removed.
      removed = (flags & DDD_EXACT_MATCH_ON_REMOVE) ? std::find(definitions.begin(), definitions.end(), target)
                                                    : definitions.end() - 1;
    }
    if (removed == definitions.end()) {
      if (definitions.empty()) dosDevices_.erase(key);
      return Fail(ERROR_FILE_NOT_FOUND);
    }
    definitions.erase(removed);
    if (definitions.empty()) dosDevices_.erase(key);
    return true;
  }
  if (target.empty()) {
    if (definitions.empty()) dosDevices_.erase(key);
    return Fail(ERROR_INVALID_PARAMETER);
  }
  // By default a new definition stacks over the old one and becomes current. After
  // RefuseDosRedefinitions, a name already defined fails with ERROR_ALREADY_EXISTS.
  if (!definitions.empty() && !dosRedefinitions_) return Fail(ERROR_ALREADY_EXISTS);
  definitions.push_back(target);
  return true;
}

std::uint32_t SimStorage::GetDriveTypeW(const String& rootPath) {
  std::optional<Object> drive = FindDrive(rootPath);
  // A missing drive gives DRIVE_NO_ROOT_DIR, and a letter leading to a device other than a volume
  // gives DRIVE_UNKNOWN.
  if (!drive) return DRIVE_NO_ROOT_DIR;
  const SimVolume* volume = VolumeOf(*drive);
  return volume ? volume->driveType : DRIVE_UNKNOWN;
}

bool SimStorage::GetVolumeInformationW(const String& rootPath, std::uint32_t volumeNameSize,
                                       std::uint32_t fileSystemNameSize, platform::VolumeInformation& information) {
  if (rootPath.size() != 3 || rootPath[2] != u'\\') return Fail(ERROR_INVALID_NAME);
  std::optional<Object> drive = FindDrive(rootPath);
  if (!drive) return Fail(ERROR_PATH_NOT_FOUND);
  // A letter leading to something other than a volume passes a null volume, which
  // VolumeInformationOf rejects.
  return VolumeInformationOf(VolumeOf(*drive), volumeNameSize, fileSystemNameSize, information);
}

bool SimStorage::GetVolumeInformationByHandleW(DeviceHandle file, std::uint32_t volumeNameSize,
                                               std::uint32_t fileSystemNameSize,
                                               platform::VolumeInformation& information) {
  const Object* object = HandleObject(file);
  if (!object) return Fail(ERROR_INVALID_HANDLE);
  // The stored object is not resolved again; a volume added later under the same name still
  // answers.
  return VolumeInformationOf(VolumeOf(*object), volumeNameSize, fileSystemNameSize, information);
}

bool SimStorage::GetDiskFreeSpaceExW(const String& directory, std::uint64_t& freeBytesAvailable,
                                     std::uint64_t& totalBytes, std::uint64_t& totalFreeBytes) {
  std::optional<Object> drive;
  if (directory.size() >= 2 && directory[1] == u':') drive = FindDrive(directory.substr(0, 2));
  if (!drive) return Fail(ERROR_PATH_NOT_FOUND);
  const SimVolume* volume = VolumeOf(*drive);
  if (!volume) return Fail(ERROR_INVALID_FUNCTION);
  // Checked before the file system, so a volume with freeSpaceError set fails with that error even
  // when it is unformatted.
  if (volume->freeSpaceError != 0) return Fail(volume->freeSpaceError);
  if (volume->fileSystem.empty()) return Fail(ERROR_UNRECOGNIZED_VOLUME);
  freeBytesAvailable = volume->freeBytesAvailable;
  totalBytes = volume->totalBytes;
  totalFreeBytes = volume->freeBytes;
  return true;
}

bool SimStorage::VolumeInformationOf(const SimVolume* volume, std::uint32_t volumeNameSize,
                                     std::uint32_t fileSystemNameSize, platform::VolumeInformation& information) {
  if (!volume) return Fail(ERROR_INVALID_FUNCTION);
  if (volume->fileSystem.empty()) return Fail(ERROR_UNRECOGNIZED_VOLUME);
  // Sizes count units including the terminator, so a 5-unit label needs a volumeNameSize of at
  // least 6, and NTFS needs a fileSystemNameSize of at least 5.
  if (volume->label.size() >= volumeNameSize || volume->fileSystem.size() >= fileSystemNameSize) {
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  information = {volume->label, volume->serialNumber, 255, 0, volume->fileSystem};
  return true;
}

}  // namespace sim

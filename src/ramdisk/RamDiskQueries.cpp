/*
 * Asks the RAM-disk driver which devices exist and which drive letter each one has, and reads the
 * letters that its service settings assign. QueryRamDiskDeviceList gets a 64-bit bitmap from the
 * control device. ListRamDiskDrives walks the set bits of that bitmap, opens each numbered device
 * through OpenRamDiskDevice, and reads the letter from the record that QueryRamDiskDevice fills.
 * Each NT handle is held by a DeviceHandleOwner that closes with NtClose, so early returns close
 * it too. The target-folder helpers build and recognise paths under a fixed template whose first
 * character stands for a drive letter.
 */
#include "ramdisk/RamDiskQueries.h"

#include <memory>
#include <new>
#include <string>

#include "platform/Assert.h"
#include "platform/DeviceHandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "system/RegistryKey.h"

namespace {

const String ControlDeviceName = u"\\Device\\ZtRamDiskCtl";
const String DeviceNamePrefix = u"\\Device\\ZtRamDisk";
// Opened under HKEY_LOCAL_MACHINE. Every value whose name contains DriveLetterValueMark counts,
// not only a value with exactly that name.
const String ParametersKey = u"SYSTEM\\CurrentControlSet\\services\\ZtRamDisk\\Parameters";
const String DriveLetterValueMark = u"DriveLetter";
// The first character is a placeholder: RamDiskTargetFolder overwrites it with the drive letter,
// and IsRamDiskTargetFolder skips it when comparing.
const String TargetTemplate = u"X:\\ZtRamdiskRamdisk\\Opti";

// The driver's two buffered requests (device type 0x8372, FILE_ANY_ACCESS).
constexpr std::uint32_t QueryDriverControlCode = 0x8372200C;
constexpr std::uint32_t QueryDeviceControlCode = 0x83722008;

// Size of the zeroed buffer that each device record is read into.
constexpr std::uint32_t DeviceRecordBufferSize = 1096;
// The record's drive letter sits at offset 44; a reply must reach past the
// fields around it to count.
constexpr std::uint32_t DriveLetterOffset = 44;
constexpr std::uint32_t MinimumDeviceRecordSize = 54;

constexpr std::uint32_t NtShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr std::uint32_t NtOpenOptions = FILE_SYNCHRONOUS_IO_NONALERT | FILE_NON_DIRECTORY_FILE;

platform::Devices& Devices() { return platform::TheMachine().devices(); }

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Only A to Z name a drive; the driver's record and the service settings are
// outside data, and anything else in them must not reach a path or a shift.
bool IsDriveLetter(char16_t letter) { return letter >= u'A' && letter <= u'Z'; }

// The handles come from NtOpenFile, so the owner releases them with NtClose.
DeviceHandleOwner OwnNtHandle(DeviceHandle handle) { return {handle, DeviceHandleOwner::Closer::NtClose}; }

}  // namespace

DeviceHandle OpenNtDevice(const String& name, std::uint32_t access) {
  DeviceHandle handle = DeviceHandle::Invalid;
  // SYNCHRONIZE is always added to the access, because FILE_SYNCHRONOUS_IO_NONALERT needs it for
  // the handle's I/O to wait.
  std::int32_t status =
      Devices().NtOpenFile(name, access | SYNCHRONIZE, OBJ_CASE_INSENSITIVE, NtShareReadWrite, NtOpenOptions, handle);
  // A negative NTSTATUS is a failure; success and informational codes are zero or above.
  if (status < 0) {
    Devices().SetLastError(Devices().RtlNtStatusToDosError(status));
    return DeviceHandle::Invalid;
  }
  return handle;
}

DeviceHandle OpenRamDiskDevice(std::uint32_t number, std::uint32_t access) {
  std::string digits = std::to_string(number);
  // Number 3 gives "\Device\ZtRamDisk3". The digits from to_string are ASCII, so widening each
  // char keeps it unchanged.
  return OpenNtDevice(DeviceNamePrefix + String(digits.begin(), digits.end()), access);
}

std::uint64_t QueryRamDiskDeviceList() {
  DeviceHandleOwner control = OwnNtHandle(OpenNtDevice(ControlDeviceName, GENERIC_READ));
  if (!control.IsValid()) return 0;
  std::uint8_t reply[sizeof(std::uint64_t)] = {};
  std::uint32_t returned = 0;
  if (!Devices().DeviceIoControl(control.Get(), QueryDriverControlCode, nullptr, 0, reply, sizeof reply, returned)) {
    return 0;
  }
  // The rest of a bitmap cut short was never written by the driver.
  if (returned < sizeof reply) {
    Devices().SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Closing first means the ERROR_SUCCESS set next is the last error a caller sees. A caller can
  // then tell an empty bitmap from a failed query.
  control.Close();
  Devices().SetLastError(ERROR_SUCCESS);
  std::uint64_t bitmap = 0;
  // The bytes are assembled little-endian: reply[7] becomes the top byte and reply[0] the low one.
  // For example, bytes 05 00 00 00 00 00 00 00 give bitmap 5, which means devices 0 and 2.
  for (int byte = sizeof reply - 1; byte >= 0; --byte) bitmap = (bitmap << 8) | reply[byte];
  return bitmap;
}

bool QueryRamDiskDevice(std::uint32_t number, std::uint8_t* buffer, std::uint32_t size) {
  DeviceHandleOwner device = OwnNtHandle(OpenRamDiskDevice(number, FILE_READ_ATTRIBUTES));
  if (!device.IsValid()) return false;
  std::uint32_t returned = 0;
  bool answered = Devices().DeviceIoControl(device.Get(), QueryDeviceControlCode, nullptr, 0, buffer, size, returned);
  // The reply is already in buffer, so the handle can close before the size check.
  device.Close();
  if (!answered) return false;
  if (returned < MinimumDeviceRecordSize) {
    Devices().SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

void ListRamDiskDrives(std::vector<String>& drives) {
  drives.clear();
  std::uint64_t remaining = QueryRamDiskDeviceList();
  // Shifting remaining right on each step ends the loop after the highest set bit. For example,
  // bitmap 0b101 runs numbers 0 to 2 and queries devices 0 and 2.
  for (std::uint32_t number = 0; remaining != 0; ++number, remaining >>= 1) {
    if ((remaining & 1) == 0) continue;
    // A fresh zero-filled buffer for each device. A reply that stops short of the letter bytes
    // therefore leaves zeros there, never bytes from an earlier device.
    std::unique_ptr<std::uint8_t[]> record(new (std::nothrow) std::uint8_t[DeviceRecordBufferSize]());
    if (!record) {
      // The failure stops the listing; drives keeps the letters already found.
      platform::TheMachine().messageBoxes().MessageBoxW(u"Memory allocation error.", u"Ram Disk Driver", MB_ICONERROR);
      return;
    }
    // A device that cannot be opened or answers short is skipped, and the rest are still listed.
    if (!QueryRamDiskDevice(number, record.get(), DeviceRecordBufferSize)) continue;
    // The letter is a little-endian UTF-16 unit at bytes 44 and 45. For example, 0x52 0x00 gives
    // u'R', which is pushed as "R:".
    char16_t letter = char16_t(record[DriveLetterOffset] | (record[DriveLetterOffset + 1] << 8));
    if (IsDriveLetter(letter)) drives.push_back(String{letter, u':'});
  }
}

std::uint32_t ReadRamDiskDriveMask() {
  RegistryKey parameters(HKEY_LOCAL_MACHINE);
  if (!parameters.OpenKeyReadOnly(ParametersKey)) return 0;
  std::uint32_t mask = 0;
  for (const String& name : parameters.GetValueNames()) {
    if (name.find(DriveLetterValueMark) == String::npos) continue;
    String letter = parameters.ReadString(name);
    // Only the first character counts, and it must be upper case, so "r" is skipped. "D" sets 1u
    // << 3 = 8, the bit GetLogicalDrives uses for D.
    if (!letter.empty() && IsDriveLetter(letter[0])) mask |= 1u << (letter[0] - u'A');
  }
  return mask;
}

bool IsRamDiskTargetFolder(const String& path) {
  // The template's letter stands for any drive; the rest is ASCII.
  String prefix = TargetTemplate + u"\\";
  // The path must be strictly longer than template plus backslash, which rejects the template
  // folder itself with or without a trailing backslash. The first character may be a letter of
  // either case.
  if (path.size() <= prefix.size() || !IsDriveLetter(AsciiUpper(path[0]))) return false;
  // Index 0 is the placeholder and is skipped. Folding covers ASCII only.
  for (std::size_t i = 1; i < prefix.size(); ++i) {
    if (AsciiUpper(path[i]) != AsciiUpper(prefix[i])) return false;
  }
  String rest = path.substr(prefix.size());
  // rest is non-empty here because the path is longer than prefix. Only one trailing backslash is
  // dropped, so "a\\" leaves an empty last part and fails.
  if (rest.back() == u'\\') rest.pop_back();
  for (std::size_t start = 0;;) {
    std::size_t end = rest.find(u'\\', start);
    // When end is npos, end - start wraps to a huge count and substr takes the rest. For example,
    // "a\..\b" fails at "..", while "a\b" passes.
    String part = rest.substr(start, end - start);
    if (part.empty() || part == u"." || part == u"..") return false;
    if (end == String::npos) return true;
    start = end + 1;
  }
}

String RamDiskTargetFolder(const String& drive, const String& suffix) {
  ASSERT(!drive.empty());
  String folder = TargetTemplate;
  // Only the first character of drive is used, so "R:" and "R:\x" both give
  // "R:\ZtRamdiskRamdisk\Opti". No separator is put before suffix.
  folder[0] = drive[0];
  return folder + suffix;
}

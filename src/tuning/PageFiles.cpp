/*
 * The PagingFiles multi-string is handled under the Memory Management key, and fixed drives are
 * listed as rows "C:\[label]". Rows built here are what WritePageFileSettings later cuts back to
 * their drive root. The drive mask read from the entries uses the same bit order as
 * GetLogicalDrives, with bit 0 for A:.
 */
#include "tuning/PageFiles.h"

#include <vector>

#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "ramdisk/RamDiskQueries.h"
#include "system/RegistryKey.h"
#include "system/RegistryValues.h"

namespace {

const String MemoryManagementKey = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
const String PagingFilesValue = u"PagingFiles";
// Written as the only entry when the system chooses the drive. Its "?" is no letter, so DriveBit
// counts no drive for it.
const String AutomaticEntry = u"?:\\pagefile.sys";
// After a drive's root: a page file whose size the system manages.
const String SystemManagedEntry = u"pagefile.sys 0 0";
// Each drive row begins with its root, so its first three characters become the entry's drive:
// "D:\[Data]" gives "D:\pagefile.sys 0 0".
constexpr size_t RootLength = 3;  // "C:\"
constexpr std::uint32_t LabelBufferLength = 256;
constexpr std::uint32_t FileSystemNameBufferLength = 261;

String DriveRoot(char16_t letter) { return String{letter, u':', u'\\'}; }

// The label, or empty when the volume cannot tell it (no medium, not formatted).
String VolumeLabel(const String& root) {
  platform::VolumeInformation information;
  if (!platform::TheMachine().volumes().GetVolumeInformationW(root, LabelBufferLength, FileSystemNameBufferLength,
                                                             information)) {
    return {};
  }
  return information.volumeName;
}

// Either letter case maps to the same bit; anything outside A to Z gives 0, so that entry adds no
// drive to the mask.
std::uint32_t DriveBit(char16_t letter) {
  if (letter >= u'a' && letter <= u'z') letter = static_cast<char16_t>(letter - u'a' + u'A');
  if (letter < u'A' || letter > u'Z') return 0;
  return 1u << (letter - u'A');
}

}  // namespace

void BuildFixedDriveList(TStringList& list) {
  list.Clear();
  platform::Volumes& volumes = platform::TheMachine().volumes();
  // RAM-disk drives are removed from the mask before the scan, so they are never listed even when
  // they report as fixed.
  std::uint32_t mask = volumes.GetLogicalDrives() & ~ReadRamDiskDriveMask();
  // Bit 0 of the shifting mask pairs with the current letter. The loop stops once no higher bit is
  // left, so letters past the last drive are never tried.
  for (char16_t letter = u'A'; mask != 0; ++letter, mask >>= 1) {
    if (!(mask & 1)) continue;
    String root = DriveRoot(letter);
    if (volumes.GetDriveTypeW(root) != DRIVE_FIXED) continue;
    list.Add(root + u"[" + VolumeLabel(root) + u"]");
  }
}

std::optional<std::vector<String>> ReadPageFileEntries() {
  RegistryKey key(HKEY_LOCAL_MACHINE);
  if (!key.OpenKeyReadOnly(MemoryManagementKey)) return std::nullopt;
  std::vector<String> entries;
  ReadMultiString(key, PagingFilesValue, entries);
  return entries;
}

std::uint32_t ReadPageFileDriveMask() {
  std::uint32_t mask = 0;
  for (const String& entry : ReadPageFileEntries().value_or(std::vector<String>{})) mask |= DriveBit(entry[0]);
  return mask;
}

void WritePageFileSettings(bool enabled, bool automatic, const TStringList& driveRows) {
  RegistryKey key(HKEY_LOCAL_MACHINE);
  if (!key.OpenKey(MemoryManagementKey)) return;
  // With no rows, neither automatic nor disabled, none of the branches writes, and the stored
  // value stays as it was.
  if (!enabled) {
    WriteMultiString(key, PagingFilesValue, {});
  } else if (automatic) {
    WriteMultiString(key, PagingFilesValue, {AutomaticEntry});
  } else if (driveRows.Count() > 0) {
    std::vector<String> entries;
    for (int row = 0; row < driveRows.Count(); ++row) {
      entries.push_back(driveRows.Strings(row).substr(0, RootLength) + SystemManagedEntry);
    }
    WriteMultiString(key, PagingFilesValue, entries);
  }
}

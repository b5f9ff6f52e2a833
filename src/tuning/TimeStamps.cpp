#include "tuning/TimeStamps.h"

#include <cstdint>

#include "platform/WindowsConstants.h"
#include "system/RegistryKey.h"
#include "system/RegistryValues.h"

namespace {

const String FileSystemKey = u"SYSTEM\\CurrentControlSet\\Control\\FileSystem";
const String ReliabilityKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Reliability";
const String LastAccessValue = u"NtfsDisableLastAccessUpdate";
const String IntervalValue = u"TimeStampInterval";
// Only bit 0 says that last-access updates are disabled. Windows 10 and
// later store 0x80000000 and up, bit 1 marking a value the system manages:
// 0x80000002 is "managed by the system, updates on", not disabled.
constexpr std::uint32_t UpdatesDisabledBit = 0x1;

bool LastAccessUpdatesDisabled(RegistryKey& key) {
  return static_cast<std::uint32_t>(key.ReadInteger(LastAccessValue)) & UpdatesDisabledBit;
}

}  // namespace

// Both values are read in the registry view the program runs in; on 64-bit
// Windows the interval is thus the one of the 32-bit view.
bool ReadTimestampState() {
  bool lastAccessDisabled = true;
  bool intervalOn = true;
  RegistryKey key(HKEY_LOCAL_MACHINE);
  if (key.OpenKeyReadOnly(FileSystemKey) && key.ValueExists(LastAccessValue)) {
    lastAccessDisabled = LastAccessUpdatesDisabled(key);
  }
  if (key.OpenKeyReadOnly(ReliabilityKey) && key.ValueExists(IntervalValue)) intervalOn = key.ReadBool(IntervalValue);
  return !(lastAccessDisabled && !intervalOn);
}

void WriteTimestampState(bool on) {
  RegistryKey key(HKEY_LOCAL_MACHINE);
  // A value that already disables the updates keeps its form, the system's
  // management bits included.
  if (key.OpenKey(FileSystemKey) && key.ValueExists(LastAccessValue) && !LastAccessUpdatesDisabled(key)) {
    key.WriteBool(LastAccessValue, true);
  }
  if (key.OpenKey(ReliabilityKey) && key.ValueExists(IntervalValue)) {
    const std::int32_t interval = on ? 1 : 0;
    key.WriteInteger(IntervalValue, interval);
    // The 64-bit view too, which a 32-bit program does not see by default.
    WriteRegistryDword(HKEY_LOCAL_MACHINE, ReliabilityKey, IntervalValue, static_cast<std::uint32_t>(interval),
                       KEY_ALL_ACCESS, KEY_WOW64_64KEY);
  }
}

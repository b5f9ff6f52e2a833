#include "tuning/TargetDrive.h"

#include <cstdint>

#include "disk/Source/DriveManager.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "ramdisk/RamDiskQueries.h"

namespace {

constexpr int DriveLetters = 26;
constexpr std::uint64_t Mebibyte = std::uint64_t(1) << 20;
// Room for "C:" and more, as the variable is read.
constexpr std::uint32_t SystemDriveBufferLength = 16;

char16_t LetterAt(int bit) { return static_cast<char16_t>(u'A' + bit); }

std::uint32_t BitOf(char16_t letter) {
  if (letter >= u'a' && letter <= u'z') letter = static_cast<char16_t>(letter - u'a' + u'A');
  if (letter < u'A' || letter > u'Z') return 0;
  return std::uint32_t(1) << (letter - u'A');
}

bool IsFixedDrive(char16_t letter) {
  return platform::TheMachine().volumes().GetDriveTypeW(String(1, letter) + u":\\") == DRIVE_FIXED;
}

// From %SystemDrive%, which names the drive Windows runs from wherever it
// lies; without it, the drive of the system folder.
std::uint32_t SystemDriveBit() {
  platform::System& system = platform::TheMachine().system();
  String value;
  const std::uint32_t length = system.GetEnvironmentVariableW(u"SystemDrive", value, SystemDriveBufferLength);
  if (length > 0 && length < SystemDriveBufferLength && !value.empty() && BitOf(value[0])) return BitOf(value[0]);
  const String systemFolder = system.GetSystemDirectory();
  return systemFolder.empty() ? 0 : BitOf(systemFolder[0]);
}

}  // namespace

void FindDataDrives(std::vector<String>& list) {
  std::uint32_t candidates =
      platform::TheMachine().volumes().GetLogicalDrives() & ~ReadRamDiskDriveMask() & ~SystemDriveBit();
  // Asked afresh: a drive plugged in since the program started counts.
  PER::DriveManager drives;
  for (std::size_t index = 0; index < drives.DriveCount(); ++index) {
    // By the drive's own number: with drives numbered 0, 2 and 3 the
    // positions in the list are not the numbers.
    const std::int32_t number = drives.DriveDataAt(index).GetDriveNumber();
    if (!PER::IsSsdDrive(number)) continue;
    for (int bit = 0; bit < DriveLetters; ++bit) {
      const char16_t letter = LetterAt(bit);
      if ((candidates & BitOf(letter)) && IsFixedDrive(letter) && PER::IsLetterOnDrive(drives, letter, number)) {
        candidates &= ~BitOf(letter);
      }
    }
  }
  list.clear();
  for (int bit = 0; bit < DriveLetters; ++bit) {
    const char16_t letter = LetterAt(bit);
    if ((candidates & BitOf(letter)) && IsFixedDrive(letter)) list.push_back(String(1, letter) + u":");
  }
}

String DriveWithMostFreeSpace(const std::vector<String>& drives) {
  platform::Volumes& volumes = platform::TheMachine().volumes();
  String best;
  std::uint64_t mostMebibytes = 0;
  for (const String& drive : drives) {
    std::uint64_t available = 0, total = 0, free = 0;
    // The drive's root: "D:" alone would name its current folder.
    if (!volumes.GetDiskFreeSpaceExW(drive + u"\\", available, total, free)) continue;
    if (available / Mebibyte > mostMebibytes) {
      mostMebibytes = available / Mebibyte;
      best = drive;
    }
  }
  return best;
}

// Drive, DOS-name, volume and device behaviour the drive library relies on,
// run against the simulated storage natively and against Wine's, so the
// simulation is held to what Windows does.
#include <gtest/gtest.h>

#include "contract/StorageContract.h"
#include "platform/WindowsConstants.h"

namespace {

// 26 letters at 4 characters each ("X:\", zero) give 104, plus the list's final zero makes 105.
// That is enough for any drive mask.
constexpr std::uint32_t DriveStringsLength = 105;
// "1:" is used as a name that is not a drive letter. One test checks that defining it sets no bit
// of the drive mask.
const String TemporaryName = u"1:";
// Two raw targets let one name carry two stacked definitions, and each can be removed by exact
// match.
const String FirstTarget = u"\\Device\\TunaraVolume7";
const String SecondTarget = u"\\Device\\TunaraVolume8";

class StorageContract : public testing::Test {
 protected:
  void SetUp() override { target_ = MakeStorageContractTarget(); }
  // Exact-match removal of both targets clears whatever a test left. The results are ignored
  // because most tests leave nothing to remove.
  void TearDown() override {
    // Leave no temporary DOS name behind, whatever a test did.
    for (const String& target : {FirstTarget, SecondTarget}) {
      volumes().DefineDosDeviceW(DDD_RAW_TARGET_PATH | DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE,
                                 TemporaryName, target);
    }
  }

  platform::Devices& devices() { return target_->devices(); }
  platform::Volumes& volumes() { return target_->volumes(); }

  // This returns the first entry of a zero-separated list. If there is no zero, find gives npos
  // and the whole string is returned.
  static String FirstString(const String& multiString) { return multiString.substr(0, multiString.find(u'\0')); }

  // An empty string means the query stored nothing, so the name has no definition.
  String DosTarget(const String& name) {
    String targets;
    return volumes().QueryDosDeviceW(name, targets, 1024) ? FirstString(targets) : String();
  }

  // A drive letter with no drive behind it.
  char16_t UnusedLetter() {
    // Bit n of the mask is the letter 'A' + n, e.g. bit 2 is C. The scan runs from Z down to E, so
    // A to D are never chosen. It returns 0 when every letter from E to Z is in use.
    std::uint32_t mask = volumes().GetLogicalDrives();
    for (char16_t letter = u'Z'; letter >= u'E'; --letter) {
      if ((mask & (1u << (letter - u'A'))) == 0) return letter;
    }
    return 0;
  }

  std::unique_ptr<StorageContractTarget> target_;
};

TEST_F(StorageContract, DriveStringsListTheDrivesOfTheMaskInOrder) {
  std::uint32_t mask = volumes().GetLogicalDrives();
  ASSERT_NE(mask & (1u << 2), 0u) << "C: exists";
  String expected;
  // For drives C and D, the expected string is "C:\", zero, "D:\", zero, which is 8 characters.
  // The call returns this length without the list's final zero.
  for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
    if (mask & (1u << (letter - u'A'))) expected += String{letter, u':', u'\\', u'\0'};
  }
  String strings;
  EXPECT_EQ(volumes().GetLogicalDriveStringsW(DriveStringsLength, strings), expected.size());
  // The string is sized to the whole buffer, so the comparison takes one character more than
  // expected to include the final zero.
  ASSERT_EQ(strings.size(), DriveStringsLength);
  EXPECT_EQ(strings.substr(0, expected.size() + 1), expected + u'\0');

  // A 3-character buffer cannot hold the list, so the call returns the size needed, which counts
  // the final zero (9 for C and D).
  EXPECT_EQ(volumes().GetLogicalDriveStringsW(3, strings), expected.size() + 1) << "too small: the size needed";
}

TEST_F(StorageContract, SystemDriveIsFixedAndHasAFileSystem) {
  EXPECT_EQ(volumes().GetDriveTypeW(u"C:\\"), DRIVE_FIXED);
  platform::VolumeInformation information;
  ASSERT_TRUE(volumes().GetVolumeInformationW(u"C:\\", 261, 261, information));
  EXPECT_FALSE(information.fileSystemName.empty());
}

TEST_F(StorageContract, UnusedLettersHaveNoRootAndNoVolume) {
  char16_t letter = UnusedLetter();
  ASSERT_NE(letter, 0);
  String root{letter, u':', u'\\'};
  EXPECT_EQ(volumes().GetDriveTypeW(root), DRIVE_NO_ROOT_DIR);
  platform::VolumeInformation information;
  EXPECT_FALSE(volumes().GetVolumeInformationW(root, 261, 261, information));
  EXPECT_EQ(DosTarget(String{letter, u':'}), u"");
}

TEST_F(StorageContract, TheSystemDriveTellsItsSizeAndFreeSpaceForAnyFolderOnIt) {
  std::uint64_t available = 0, total = 0, free = 0;
  ASSERT_TRUE(volumes().GetDiskFreeSpaceExW(u"C:\\", available, total, free)) << "error " << devices().GetLastError();
  EXPECT_GT(total, 0u);
  EXPECT_LE(free, total);
  EXPECT_LE(available, free);

  // Both the bare "C:" and a folder deeper on the drive must report the same total as the root.
  for (const String& folder : {String(u"C:"), String(u"C:\\Windows\\")}) {
    std::uint64_t folderTotal = 0;
    ASSERT_TRUE(volumes().GetDiskFreeSpaceExW(folder, available, folderTotal, free)) << TextToUtf8(folder);
    EXPECT_EQ(folderTotal, total) << TextToUtf8(folder);
  }
}

TEST_F(StorageContract, ALetterWithoutADriveHasNoFreeSpaceAndIsAMissingPath) {
  char16_t letter = UnusedLetter();
  ASSERT_NE(letter, 0);
  for (const String& path : {String{letter, u':', u'\\'}, String{letter, u':'}}) {
    // The figures are primed with 1, 2 and 3 to show that a failed call writes none of them.
    std::uint64_t available = 1, total = 2, free = 3;
    EXPECT_FALSE(volumes().GetDiskFreeSpaceExW(path, available, total, free)) << TextToUtf8(path);
    EXPECT_EQ(devices().GetLastError(), std::uint32_t(ERROR_PATH_NOT_FOUND)) << TextToUtf8(path);
    EXPECT_TRUE(available == 1 && total == 2 && free == 3) << "figures untouched";
  }
}

TEST_F(StorageContract, DosDeviceNamesListTheirTargetsDoublyTerminated) {
  String targets;
  // The stored count includes both terminating zeros. At least 3 means at least one character of
  // target before them.
  std::uint32_t stored = volumes().QueryDosDeviceW(u"C:", targets, 1024);
  ASSERT_GE(stored, 3u);
  EXPECT_EQ(targets[stored - 1], u'\0');
  EXPECT_EQ(targets[stored - 2], u'\0');
  EXPECT_FALSE(FirstString(targets).empty());

  EXPECT_EQ(volumes().QueryDosDeviceW(u"TunaraNoSuchName", targets, 1024), 0u);
  EXPECT_EQ(devices().GetLastError(), std::uint32_t(ERROR_FILE_NOT_FOUND));
}

TEST_F(StorageContract, ARawTargetDefinitionIsQueriedAndRemovedByExactMatch) {
  ASSERT_TRUE(volumes().DefineDosDeviceW(DDD_RAW_TARGET_PATH, TemporaryName, FirstTarget));
  EXPECT_EQ(DosTarget(TemporaryName), FirstTarget);
  // The mask keeps only bits 0 to 25, the 26 letters. Any bit above them would mean "1:" had been
  // taken for a drive.
  EXPECT_EQ(volumes().GetLogicalDrives() & ~0x3FFFFFFu, 0u) << "not a drive letter";
  EXPECT_TRUE(volumes().DefineDosDeviceW(DDD_RAW_TARGET_PATH | DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE,
                                         TemporaryName, FirstTarget));
  EXPECT_EQ(DosTarget(TemporaryName), u"");
}

TEST_F(StorageContract, RemovingOneDefinitionKeepsTheOthers) {
  std::string why;
  // Skipped where the target reports that a newer definition replaces the older one instead of
  // stacking on it.
  if (!target_->StacksDosDeviceDefinitions(why)) GTEST_SKIP() << why;
  ASSERT_TRUE(volumes().DefineDosDeviceW(DDD_RAW_TARGET_PATH, TemporaryName, FirstTarget));
  ASSERT_TRUE(volumes().DefineDosDeviceW(DDD_RAW_TARGET_PATH, TemporaryName, SecondTarget));
  // The newest definition is listed first. Removing it by exact match brings the earlier one back
  // to the front.
  EXPECT_EQ(DosTarget(TemporaryName), SecondTarget) << "most recent first";
  ASSERT_TRUE(volumes().DefineDosDeviceW(DDD_RAW_TARGET_PATH | DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE,
                                         TemporaryName, SecondTarget));
  EXPECT_EQ(DosTarget(TemporaryName), FirstTarget);
}

TEST_F(StorageContract, DosNamesAreSymbolicLinksOfTheDosDirectory) {
  // The NT symbolic-link functions must be loaded before any of the calls below.
  ASSERT_TRUE(devices().LoadNtSymbolicLinkFunctions());
  String expected = DosTarget(u"C:");
  DeviceHandle link = DeviceHandle::Invalid;
  ASSERT_EQ(devices().NtOpenSymbolicLinkObject(u"\\??\\C:", SYMBOLIC_LINK_QUERY, OBJ_CASE_INSENSITIVE, link),
            STATUS_SUCCESS);
  String target;
  EXPECT_EQ(devices().NtQuerySymbolicLinkObject(link, 1024, target), STATUS_SUCCESS);
  EXPECT_EQ(target, expected);
  // A 2-unit buffer is too small for the target, so the query reports STATUS_BUFFER_TOO_SMALL.
  EXPECT_EQ(devices().NtQuerySymbolicLinkObject(link, 2, target), STATUS_BUFFER_TOO_SMALL);
  EXPECT_EQ(devices().NtClose(link), STATUS_SUCCESS);

  EXPECT_EQ(devices().NtOpenSymbolicLinkObject(u"\\Device\\TunaraNoSuchLink", SYMBOLIC_LINK_QUERY,
                                               OBJ_CASE_INSENSITIVE, link),
            STATUS_OBJECT_NAME_NOT_FOUND);
}

TEST_F(StorageContract, AVolumeOpensThroughATemporaryDosNameButNotByItsNtName) {
  const std::uint32_t volumeAccess = GENERIC_READ | FILE_READ_ATTRIBUTES | FILE_READ_EA;
  const std::uint32_t shareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;
  platform::VolumeInformation expected;
  ASSERT_TRUE(volumes().GetVolumeInformationW(u"C:\\", 261, 261, expected));
  String device = DosTarget(u"C:");
  ASSERT_FALSE(device.empty());

  DeviceHandle byNtName = devices().CreateFileW(device, volumeAccess, shareReadWrite, OPEN_EXISTING, 0);
  EXPECT_EQ(byNtName, DeviceHandle::Invalid);
  // If the NT name does open, the handle is closed so that a failed expectation leaves no handle
  // open.
  if (byNtName != DeviceHandle::Invalid) devices().CloseHandle(byNtName);

  // Giving the volume's NT name the temporary DOS name lets \\.\1: open it. Information read
  // through that handle must match what the path query gave.
  ASSERT_TRUE(volumes().DefineDosDeviceW(DDD_RAW_TARGET_PATH, TemporaryName, device));
  DeviceHandle volume = devices().CreateFileW(u"\\\\.\\1:", volumeAccess, shareReadWrite, OPEN_EXISTING, 0);
  ASSERT_NE(volume, DeviceHandle::Invalid) << "error " << devices().GetLastError();
  platform::VolumeInformation information;
  EXPECT_TRUE(volumes().GetVolumeInformationByHandleW(volume, 261, 261, information));
  EXPECT_EQ(information.fileSystemName, expected.fileSystemName);
  EXPECT_EQ(information.volumeName, expected.volumeName);
  EXPECT_TRUE(devices().CloseHandle(volume));
  // TearDown only removes the two fixed targets, so this definition, which points at the real
  // device, must be removed here.
  EXPECT_TRUE(volumes().DefineDosDeviceW(DDD_RAW_TARGET_PATH | DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE,
                                         TemporaryName, device));
  EXPECT_EQ(DosTarget(TemporaryName), u"");
}

TEST_F(StorageContract, OpeningAMissingNtDeviceFailsCleanly) {
  DeviceHandle handle = DeviceHandle::Null;
  // The handle starts as Null and must come back Invalid, so the failure writes a value of its
  // own. The status converts to ERROR_FILE_NOT_FOUND.
  std::int32_t status =
      devices().NtOpenFile(u"\\Device\\ZtRamDiskCtl", GENERIC_READ | SYNCHRONIZE, OBJ_CASE_INSENSITIVE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_SYNCHRONOUS_IO_NONALERT | FILE_NON_DIRECTORY_FILE,
                           handle);
  EXPECT_EQ(status, STATUS_OBJECT_NAME_NOT_FOUND);
  EXPECT_EQ(handle, DeviceHandle::Invalid);
  EXPECT_EQ(devices().RtlNtStatusToDosError(status), std::uint32_t(ERROR_FILE_NOT_FOUND));
}

TEST_F(StorageContract, MissingDevicePathsAndNtNamesDoNotOpenAsFiles) {
  // A device path that does not exist fails with ERROR_FILE_NOT_FOUND. An NT name given to
  // CreateFileW fails with ERROR_PATH_NOT_FOUND, a different error.
  DeviceHandle drive = devices().CreateFileW(u"\\\\.\\PhysicalDrive31", GENERIC_READ,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0);
  EXPECT_EQ(drive, DeviceHandle::Invalid);
  EXPECT_EQ(devices().GetLastError(), std::uint32_t(ERROR_FILE_NOT_FOUND));

  DeviceHandle volume = devices().CreateFileW(u"\\Device\\TunaraVolume7", GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0);
  EXPECT_EQ(volume, DeviceHandle::Invalid);
  EXPECT_EQ(devices().GetLastError(), std::uint32_t(ERROR_PATH_NOT_FOUND));
}

}  // namespace

/*
 * Tests the RAM disk queries against a simulated machine that each test installs. They cover
 * listing the lettered drives from the driver's device bitmap and the per-device records, the
 * single bitmap and device queries with the last error they leave, the drive-letter mask read from
 * the service's registry parameters, and building and recognizing target folders below the RAM
 * disk template. Each test sets up devices or registry values through the simulated storage and
 * registry, then calls the query functions directly. Several also check that no handle stays open
 * and that no message box was shown.
 */
#include "ramdisk/RamDiskQueries.h"

#include <gtest/gtest.h>

#include <iterator>

#include "platform/Assert.h"
#include "platform/WindowsConstants.h"
#include "sim/SimMachine.h"
#include "system/OperationError.h"

namespace {

// The drive mask tests put their DriveLetter values under this key in HKEY_LOCAL_MACHINE.
const String ParametersKey = u"SYSTEM\\CurrentControlSet\\services\\ZtRamDisk\\Parameters";

class RamDiskQueriesTest : public testing::Test {
 protected:
  sim::SimStorage& storage() { return machine_.storage(); }
  // The tests call this over and over and expect one driver that holds every device added so far.
  // Calling it on its own is how a test installs a driver with no devices.
  sim::SimRamDiskDriver& driver() { return storage().InstallRamDiskDriver(); }

  std::vector<String> Drives() {
    // The list starts with an entry named "stale", so each comparison also proves that
    // ListRamDiskDrives empties the vector before it fills it rather than appending.
    std::vector<String> drives = {u"stale"};
    ListRamDiskDrives(drives);
    return drives;
  }

  // machine_ must be declared before installed_, because installed_ is built from it. Members are
  // destroyed in reverse order, so the machine is uninstalled before it goes away.
  sim::SimMachine machine_;
  platform::ScopedMachine installed_{machine_};
};

TEST_F(RamDiskQueriesTest, ListsLetteredDevicesInDeviceOrderSkippingTheOnesThatFail) {
  driver().AddDevice(1, u'S');
  driver().AddDevice(2, 0);
  driver().AddDevice(4, u'R');
  driver().AddDevice(5, u'T', 53);  // one byte short of the drive letter's record
  driver().AddDevice(6, u'U', 54);
  // Device 3 vanished between the two requests.
  driver().ReportBitmap(0b1111110);

  // The order follows the device numbers 1, 4 and 6, not the letters, which is why R comes after
  // S.
  EXPECT_EQ(Drives(), (std::vector<String>{u"S:", u"R:", u"U:"}));
  EXPECT_EQ(storage().OpenHandleCount(), 0u);
  EXPECT_TRUE(machine_.simMessageBoxes().ShownBoxes().empty());
}

TEST_F(RamDiskQueriesTest, DevicesWhoseLetterIsNotAToZAreLeftOut) {
  // The values sit just outside A to Z ('@' below, '[' above) or are a lower-case letter, a digit,
  // an accented letter and 0xFFFF. Only Q passes, and the array index is the device number.
  const char16_t letters[] = {u'@', u'[', u'r', u'1', u'\u00C4', u'\uFFFF', u'Q'};
  for (std::uint32_t number = 0; number < std::size(letters); ++number) driver().AddDevice(number, letters[number]);
  EXPECT_EQ(Drives(), (std::vector<String>{u"Q:"}));
}

TEST_F(RamDiskQueriesTest, OpensTheControlDeviceForReadingAndDevicesForAttributes) {
  driver().AddDevice(3, u'R');
  Drives();
  const auto& opens = storage().OpenRequests();
  // There are exactly two opens: the control device once, for the bitmap, then the one device by
  // its number.
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_EQ(opens[0].name, u"\\Device\\ZtRamDiskCtl");
  EXPECT_EQ(opens[0].access, GENERIC_READ | SYNCHRONIZE);
  EXPECT_EQ(opens[1].name, u"\\Device\\ZtRamDisk3");
  EXPECT_EQ(opens[1].access, FILE_READ_ATTRIBUTES | SYNCHRONIZE);
}

TEST_F(RamDiskQueriesTest, TheWholeSixtyFourBitBitmapIsWalked) {
  driver().AddDevice(0, u'A');
  driver().AddDevice(63, u'Z');
  // Bits 0 and 63 give 0x8000000000000001, so the walk reaches the top bit of the 64-bit bitmap.
  EXPECT_EQ(QueryRamDiskDeviceList(), 0x8000000000000001u);
  EXPECT_EQ(Drives(), (std::vector<String>{u"A:", u"Z:"}));
}

TEST_F(RamDiskQueriesTest, NoDriverNoDevicesOrAShortBitmapReplyListNothing) {
  EXPECT_EQ(Drives(), std::vector<String>{}) << "driver not installed";
  // With no driver, opening the control device is what fails, and its error stays as the last
  // error.
  EXPECT_EQ(storage().GetLastError(), std::uint32_t(ERROR_FILE_NOT_FOUND));

  driver();
  EXPECT_EQ(Drives(), std::vector<String>{}) << "no devices";

  driver().AddDevice(0, u'R');
  // The bitmap reply is shortened, so the device query returns 0 with ERROR_INVALID_PARAMETER even
  // though device 0 exists.
  driver().ShortenBitmapReply(7);
  EXPECT_EQ(QueryRamDiskDeviceList(), 0u);
  EXPECT_EQ(storage().GetLastError(), std::uint32_t(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(Drives(), std::vector<String>{}) << "short bitmap reply";
  EXPECT_EQ(storage().OpenHandleCount(), 0u);
  EXPECT_TRUE(machine_.simMessageBoxes().ShownBoxes().empty());
}

TEST_F(RamDiskQueriesTest, DeviceQueryFailuresSetTheLastError) {
  // The device answers with a 20-byte record into a 1096-byte buffer. The query rejects it with
  // ERROR_INVALID_PARAMETER.
  driver().AddDevice(0, u'R', 20);
  std::uint8_t record[1096];
  EXPECT_FALSE(QueryRamDiskDevice(0, record, sizeof record));
  EXPECT_EQ(storage().GetLastError(), std::uint32_t(ERROR_INVALID_PARAMETER));

  EXPECT_EQ(OpenRamDiskDevice(9, FILE_READ_ATTRIBUTES), DeviceHandle::Invalid);
  EXPECT_EQ(storage().GetLastError(), std::uint32_t(ERROR_FILE_NOT_FOUND));
  // When the open fails, the query fails too, and no handle is left behind.
  EXPECT_FALSE(QueryRamDiskDevice(9, record, sizeof record));
  EXPECT_EQ(storage().OpenHandleCount(), 0u);
}

TEST_F(RamDiskQueriesTest, DriveMaskTakesTheUpperCaseLetterOfEveryDriveLetterValue) {
  auto& registry = machine_.simRegistry();
  registry.PutString(HKEY_LOCAL_MACHINE, ParametersKey, u"DriveLetter0", u"R:\\");
  registry.PutString(HKEY_LOCAL_MACHINE, ParametersKey, u"DriveLetter1", u"T", REG_EXPAND_SZ);
  registry.PutString(HKEY_LOCAL_MACHINE, ParametersKey, u"MyDriveLetterX", u"Q");
  registry.PutString(HKEY_LOCAL_MACHINE, ParametersKey, u"driveletter9", u"S");  // the match is case-sensitive
  registry.PutString(HKEY_LOCAL_MACHINE, ParametersKey, u"DriveLetter2", u"");
  registry.PutString(HKEY_LOCAL_MACHINE, ParametersKey, u"DriveLetter3", u"x:");
  registry.PutString(HKEY_LOCAL_MACHINE, ParametersKey, u"DriveLetter4", u"1");
  registry.PutString(HKEY_LOCAL_MACHINE, ParametersKey, u"DriveLetter6", u"@:");
  registry.PutString(HKEY_LOCAL_MACHINE, ParametersKey, u"DriveLetter7", u"[:");
  registry.PutString(HKEY_LOCAL_MACHINE, ParametersKey, u"DriveLetter8", u"\u00C4:");
  registry.PutString(HKEY_LOCAL_MACHINE, ParametersKey, u"ImageFile", u"Z");
  // A name that merely contains DriveLetter, such as MyDriveLetterX, still counts. Empty values,
  // lower-case letters, digits, '@', '[' and accented letters add nothing, nor does ImageFile. Q
  // (bit 16), R (bit 17) and T (bit 19) give 0x10000 + 0x20000 + 0x80000 = 0x000B0000, and a
  // REG_EXPAND_SZ value counts like a plain string.
  EXPECT_EQ(ReadRamDiskDriveMask(), 0x000B0000u);
}

TEST_F(RamDiskQueriesTest, DriveMaskIsZeroWithoutTheKeyAndAWrongTypeEndsTheOperation) {
  EXPECT_EQ(ReadRamDiskDriveMask(), 0u);

  // A DWORD under a DriveLetter name is not skipped. It throws an OperationError that names the
  // value and ends the whole read.
  machine_.simRegistry().PutDword(HKEY_LOCAL_MACHINE, ParametersKey, u"DriveLetter5", 82);
  try {
    ReadRamDiskDriveMask();
    FAIL() << "no error";
  } catch (const OperationError& error) {
    EXPECT_EQ(error.Message(), u"Invalid data type for 'DriveLetter5'");
  }
}

TEST_F(RamDiskQueriesTest, TargetFolderPutsTheTemplateOnTheDrive) {
  // The drive is joined to the ZtRamdiskRamdisk\Opti template and the subpath, and a drive with a
  // trailing backslash gives the same result.
  EXPECT_EQ(RamDiskTargetFolder(u"Q:", u"\\Cache\\IE"), u"Q:\\ZtRamdiskRamdisk\\Opti\\Cache\\IE");
  EXPECT_EQ(RamDiskTargetFolder(u"R:\\", u"\\Temp"), u"R:\\ZtRamdiskRamdisk\\Opti\\Temp");
  // Without a drive there is no folder: the template's own letter would be used.
  EXPECT_THROW(RamDiskTargetFolder(u"", u"\\Temp"), AssertionFailure);
}

TEST_F(RamDiskQueriesTest, ATargetFolderIsAnyFolderBelowTheTemplateOnAnyDrive) {
  // A path is accepted only if it is a letter drive followed by a backslash and the template at
  // the root, compared without regard to case, with at least one more proper folder after it. A
  // trailing backslash after a subfolder is allowed. The template alone, empty components, a
  // look-alike such as Optimal, "." or ".." components, a template below another folder, a digit
  // drive and the empty string are all rejected.
  const std::pair<String, bool> cases[] = {
      {u"R:\\ZtRamdiskRamdisk\\Opti\\SearchIdx", true},
      {u"q:\\ztramdiskramdisk\\OPTI\\Cache\\Chrome\\", true},
      {RamDiskTargetFolder(u"E:", u"\\Temp"), true},
      {u"R:\\ZtRamdiskRamdisk\\Opti", false},
      {u"R:\\ZtRamdiskRamdisk\\Opti\\", false},
      {u"R:\\ZtRamdiskRamdisk\\Opti\\\\", false},
      {u"R:\\ZtRamdiskRamdisk\\Optimal\\SearchIdx", false},
      {u"R:\\ZtRamdiskRamdisk\\Opti\\..\\..\\Users", false},
      {u"R:\\ZtRamdiskRamdisk\\Opti\\.\\x", false},
      {u"R:\\Data\\ZtRamdiskRamdisk\\Opti\\SearchIdx", false},
      {u"1:\\ZtRamdiskRamdisk\\Opti\\SearchIdx", false},
      {u"R:ZtRamdiskRamdisk\\Opti\\SearchIdx", false},
      {u"", false},
  };
  // The failing path is printed as UTF-8 so the case can be found.
  for (const auto& [path, ours] : cases) EXPECT_EQ(IsRamDiskTargetFolder(path), ours) << TextToUtf8(path);
}

}  // namespace

// The storage code on the real machine under Wine, which has no RAM-disk
// driver and rarely a readable physical drive: what it does answer is used
// and nothing breaks on what it does not.
#include "platform/win32/NativeWindows.h"

#include <objbase.h>

#include <gtest/gtest.h>

#include <random>

#include "disk/Source/DriveManager.h"
#include "platform/Machine.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Machine.h"
#include "ramdisk/RamDiskQueries.h"

namespace {

class StorageTest : public testing::Test {
 protected:
  win32::Win32Machine machine_;
  platform::ScopedMachine installed_{machine_};
};

// The list starts with an entry so that an empty result shows ListRamDiskDrives clears the list it
// is given, not just that it adds nothing to it.
TEST_F(StorageTest, WithoutTheRamDiskDriverThereAreNoRamDisks) {
  std::vector<String> drives = {u"R:"};
  ListRamDiskDrives(drives);
  EXPECT_TRUE(drives.empty());
  EXPECT_EQ(QueryRamDiskDeviceList(), 0u);
  // GetLastError is read right after the device query, before any other call can overwrite it;
  // without the driver the query fails with ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(ReadRamDiskDriveMask(), 0u);
}

TEST_F(StorageTest, DiscoveryFindsExactlyThePhysicalDrivesThatOpen) {
  std::size_t openable = 0;
  // Each of PhysicalDrive0 to PhysicalDrive31 is opened for reading with read and write sharing,
  // so drives other processes hold open still count; the count of opens is what DriveManager must
  // find.
  for (int number = 0; number < 32; ++number) {
    std::string path = "\\\\.\\PhysicalDrive" + std::to_string(number);
    HANDLE drive = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    if (drive != INVALID_HANDLE_VALUE) {
      ++openable;
      CloseHandle(drive);
    }
  }
  PER::DriveManager manager;
  EXPECT_EQ(manager.DriveCount(), openable);
  for (std::size_t index = 0; index < manager.DriveCount(); ++index) {
    PER::DriveData& data = manager.DriveDataAt(index);
    for (std::size_t partition = 0; partition < data.PartitionCount(); ++partition) {
      // Each partition's Index must equal its position in the drive's list, starting at 0.
      EXPECT_EQ(data.PartitionAt(partition).Index, partition);
    }
    // The result is ignored; this only checks that the solid-state query returns on every drive
    // that opened.
    PER::IsSsdDrive(data.GetDriveNumber());
  }
  // The skip comes after the checks, so with no drives they still run (a count of 0 must match)
  // and the test is then reported as skipped.
  if (openable == 0) GTEST_SKIP() << "this Wine prefix exposes no physical drive to read partition tables from";
}

TEST_F(StorageTest, SolidStateTestOfADriveThatDoesNotExistIsFalse) {
  // -1 is no drive number at all, and 31 is the highest number the discovery test probes.
  EXPECT_FALSE(PER::IsSsdDrive(-1));
  EXPECT_FALSE(PER::IsSsdDrive(31));
}

TEST_F(StorageTest, DiskIdentifiersAreWrittenAsStringFromClsidWritesThem) {
  // The fixed seed makes the 20 random identifiers the same on every run.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    PER::Guid bytes;
    for (std::uint8_t& byte : bytes) byte = std::uint8_t(random());
    GUID guid;
    static_assert(sizeof guid == sizeof bytes);
    // The 16 random bytes are copied into the GUID in memory order, so GuidText must give the same
    // text, field order and byte order included, as the COM formatter gives for that memory.
    memcpy(&guid, bytes.data(), sizeof guid);
    LPOLESTR text = nullptr;
    ASSERT_EQ(StringFromCLSID(guid, &text), S_OK);
    EXPECT_EQ(PER::GuidText(bytes), win32::FromWide(text, wcslen(text)));
    // StringFromCLSID allocates its text with the COM task allocator, so it is freed with
    // CoTaskMemFree.
    CoTaskMemFree(text);
  }
}

}  // namespace

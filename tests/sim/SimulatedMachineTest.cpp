// What the simulated machine promises its tests beyond what the contract
// suites can hold it to under Wine, which has one drive: free space per drive
// and drives that fail.
#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"

namespace {

using sim::Gibibyte;
using SimulatedMachineTest = SimMachineTest;

struct FreeSpace {
  std::uint64_t available = 0;
  std::uint64_t total = 0;
  std::uint64_t free = 0;
  bool operator==(const FreeSpace&) const = default;
};

TEST_F(SimulatedMachineTest, EachDriveReportsTheFiguresOfItsOwnVolume) {
  sim::SimVolume data{u"Data"};
  data.totalBytes = 64 * Gibibyte;
  data.freeBytes = 10 * Gibibyte;
  data.freeBytesAvailable = 4 * Gibibyte;
  machine_.storage().AddVolume(u'D', data);

  struct Case {
    String path;
    FreeSpace expected;
  };
  const FreeSpace system{100 * Gibibyte, 256 * Gibibyte, 100 * Gibibyte};
  const FreeSpace onData{4 * Gibibyte, 64 * Gibibyte, 10 * Gibibyte};
  for (const Case& c : {Case{u"C:\\", system}, Case{u"D:\\", onData}, Case{u"d:\\Any\\Folder", onData},
                        Case{u"D:", onData}}) {
    FreeSpace found;
    EXPECT_TRUE(machine_.volumes().GetDiskFreeSpaceExW(c.path, found.available, found.total, found.free))
        << TextToUtf8(c.path);
    EXPECT_EQ(found, c.expected) << TextToUtf8(c.path);
  }
}

TEST_F(SimulatedMachineTest, FreeSpaceFailsForDrivesThatCannotAnswerAndPathsWithoutADrive) {
  sim::SimStorage& storage = machine_.storage();
  storage.AddVolume(u'D', {u"Data"});
  storage.DriveVolume(u'D').freeSpaceError = ERROR_NOT_READY;
  storage.AddVolume(u'G', {u"", u"" /* not formatted */});
  storage.AddVolume(u'R', {u"RamDisk"});
  machine_.RemoveDrive(u'R');

  struct Case {
    String path;
    long error;
  };
  for (const Case& c : {Case{u"D:\\", ERROR_NOT_READY}, Case{u"G:\\", ERROR_UNRECOGNIZED_VOLUME},
                        Case{u"R:\\", ERROR_PATH_NOT_FOUND}, Case{u"Data\\Folder", ERROR_PATH_NOT_FOUND},
                        Case{u"\\\\Server\\Share\\", ERROR_PATH_NOT_FOUND}}) {
    FreeSpace found;
    EXPECT_FALSE(machine_.volumes().GetDiskFreeSpaceExW(c.path, found.available, found.total, found.free))
        << TextToUtf8(c.path);
    EXPECT_EQ(machine_.devices().GetLastError(), std::uint32_t(c.error)) << TextToUtf8(c.path);
  }

  storage.DriveVolume(u'D').freeSpaceError = 0;
  FreeSpace found;
  EXPECT_TRUE(machine_.volumes().GetDiskFreeSpaceExW(u"D:\\", found.available, found.total, found.free));
}

}  // namespace

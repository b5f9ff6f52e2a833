// What the simulated machine promises its tests beyond what the contract
// suites can hold it to under Wine, which has one drive: free space per drive
// and drives that fail, and the record of what was opened through the shell.
#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"

namespace {

using sim::Gibibyte;
using SimulatedMachineTest = SimMachineTest;

// The three figures GetDiskFreeSpaceExW writes, in the order it takes them: available to the
// caller, total and free; the defaulted == compares all three.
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
  // The figures the test expects from the system drive C:.
  const FreeSpace system{100 * Gibibyte, 256 * Gibibyte, 100 * Gibibyte};
  const FreeSpace onData{4 * Gibibyte, 64 * Gibibyte, 10 * Gibibyte};
  // The drive is read from the path's first letter in any case, with or without a folder or a
  // backslash after the colon.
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
  // D: exists but fails every free-space query with this error until the error is cleared.
  storage.DriveVolume(u'D').freeSpaceError = ERROR_NOT_READY;
  storage.AddVolume(u'G', {u"", u"" /* not formatted */});
  storage.AddVolume(u'R', {u"RamDisk"});
  // R: is added and then removed, so it answers like a drive that was never there.
  machine_.RemoveDrive(u'R');

  struct Case {
    String path;
    long error;
  };
  // A relative path and a UNC share have no drive letter, and like the removed drive they fail
  // with ERROR_PATH_NOT_FOUND.
  for (const Case& c : {Case{u"D:\\", ERROR_NOT_READY}, Case{u"G:\\", ERROR_UNRECOGNIZED_VOLUME},
                        Case{u"R:\\", ERROR_PATH_NOT_FOUND}, Case{u"Data\\Folder", ERROR_PATH_NOT_FOUND},
                        Case{u"\\\\Server\\Share\\", ERROR_PATH_NOT_FOUND}}) {
    FreeSpace found;
    EXPECT_FALSE(machine_.volumes().GetDiskFreeSpaceExW(c.path, found.available, found.total, found.free))
        << TextToUtf8(c.path);
    // The error of each failed call is read back through the devices interface.
    EXPECT_EQ(machine_.devices().GetLastError(), std::uint32_t(c.error)) << TextToUtf8(c.path);
  }

  // Clearing the error to 0 lets D: answer again.
  storage.DriveVolume(u'D').freeSpaceError = 0;
  FreeSpace found;
  EXPECT_TRUE(machine_.volumes().GetDiskFreeSpaceExW(u"D:\\", found.available, found.total, found.free));
}

TEST_F(SimulatedMachineTest, FilesOpenedThroughTheShellAreRecordedAndCanBeMadeToFail) {
  platform::Shell& shell = machine_.shell();
  const HWnd owner = static_cast<HWnd>(0x10);
  const String program = u"C:\\Windows\\system32\\cmd.exe";
  // ShellExecuteW reports success with a value above 32.
  EXPECT_GT(shell.ShellExecuteW(owner, u"open", u"https://example.invalid/guide", u"", u"", SW_SHOWNORMAL), 32);
  // Every later execution fails and returns this code in place of a success value, until
  // FailExecutions(0) is called.
  machine_.simShell().FailExecutions(ERROR_ACCESS_DENIED);
  EXPECT_EQ(shell.ShellExecuteW(HWnd::Null, u"", program, u"/c exit 0", u"C:\\Windows", SW_HIDE),
            ERROR_ACCESS_DENIED);
  machine_.simShell().FailExecutions(0);
  EXPECT_GT(shell.ShellExecuteW(HWnd::Null, u"", program, u"", u"", SW_HIDE), 32);

  const auto& executions = machine_.simShell().Executions();
  // The failed call is recorded as well, so all three calls appear, in the order they were made.
  ASSERT_EQ(executions.size(), 3u);
  EXPECT_EQ(executions[0].owner, owner);
  EXPECT_EQ(executions[0].operation, u"open");
  EXPECT_EQ(executions[0].file, u"https://example.invalid/guide");
  EXPECT_EQ(executions[0].showCommand, SW_SHOWNORMAL);
  EXPECT_EQ(executions[1].parameters, u"/c exit 0");
  EXPECT_EQ(executions[1].directory, u"C:\\Windows");
  EXPECT_EQ(executions[1].showCommand, SW_HIDE);
}

}  // namespace

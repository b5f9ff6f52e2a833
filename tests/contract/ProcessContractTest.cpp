// Starting the system's own tools as the program does, against the
// simulated processes natively and against Wine's.
#include "contract/MachineContractFixture.h"
#include "system/ProgramRunner.h"

namespace {

class ProcessContract : public MachineContractFixture {
 protected:
  // Builds a full path in the system directory. For example, with a system directory of
  // "C:\Windows\system32", SystemTool(u"cmd.exe") gives "C:\Windows\system32\cmd.exe".
  String SystemTool(std::u16string_view name) { return machine().system().GetSystemDirectory() + u"\\" + String(name); }
};

TEST_F(ProcessContract, AToolRunsToItsEndAndReportsItsExitCode) {
  platform::Processes& processes = machine().processes();
  // Closes the process handle through the same port when the test ends. Null is the value that
  // counts as holding nothing.
  platform::HandleOwner<ProcessHandle, ProcessHandle::Null> process(
      [&](ProcessHandle h) { processes.CloseHandle(h); });
  // The command line starts with the program's own name, as cmd expects, so "/c exit 7" makes the
  // process end with code 7.
  ASSERT_EQ(processes.CreateProcess(SystemTool(u"cmd.exe"), u"cmd /c exit 7", CREATE_NO_WINDOW, process.Receive()),
            ERROR_SUCCESS);
  // The exit code is read only after the wait, so the process has surely ended by then.
  EXPECT_EQ(processes.WaitForSingleObject(process.Get(), INFINITE), WAIT_OBJECT_0);
  std::uint32_t exitCode = 0;
  EXPECT_EQ(processes.GetExitCodeProcess(process.Get(), exitCode), ERROR_SUCCESS);
  EXPECT_EQ(exitCode, 7u);

  // The tool's own exit code is not the caller's business: it started.
  EXPECT_EQ(RunProgram(u"cmd", u"/c exit 3", true), 0);
}

TEST_F(ProcessContract, AMissingProgramDoesNotStart) {
  platform::Processes& processes = machine().processes();
  platform::HandleOwner<ProcessHandle, ProcessHandle::Null> process(
      [&](ProcessHandle h) { processes.CloseHandle(h); });
  // The scratch folder holds no such file, so starting fails with ERROR_FILE_NOT_FOUND and the
  // owner is left holding nothing.
  EXPECT_EQ(processes.CreateProcess(At(u"NoSuchTool.exe"), u"NoSuchTool -x", CREATE_NO_WINDOW, process.Receive()),
            ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(process.IsValid());
  // RunProgram gives 1 when the program cannot start at all, and 0 when it started, whatever the
  // program's own exit code was.
  EXPECT_EQ(RunProgram(u"NoSuchTool", u"-x", true), 1);
}

TEST_F(ProcessContract, CmdMklinkMakesADirectoryLinkToTheTarget) {
  std::string why;
  MakeFolder(At(u"Probe"));
  // The probe link separates a Windows that cannot make links at all, which skips, from mklink
  // itself failing.
  if (!target_->MakeDirectoryLink(At(u"ProbeLink"), At(u"Probe"), why)) GTEST_SKIP() << why;

  MakeFolder(At(u"Target"));
  Write(At(u"Target\\data"), "data");
  // Both paths are quoted so that each one reaches mklink as a single argument, even when the
  // scratch path holds spaces.
  String parameters = u"/c mklink /d \"" + At(u"Search") + u"\" \"" + At(u"Target") + u"\"";
  ASSERT_EQ(RunProgram(u"cmd", parameters, true), 0);
  EXPECT_EQ(files().GetFileAttributes(At(u"Search")) & FILE_ATTRIBUTE_REPARSE_POINT, FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_EQ(Read(At(u"Search\\data")), "data");
}

}  // namespace

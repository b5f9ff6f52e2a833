/*
 * Tests RunProgram, which starts a named tool from the system folder with CREATE_NO_WINDOW, using
 * the bare tool name plus the parameters as its command line. After starting the tool it pauses
 * 200 ms, optionally waits without a time limit, reads the exit code and closes the handle. It
 * returns 0 once the process has started and 1 when it cannot be started or the command line is
 * too long. The exit code is not part of the result.
 */
#include "system/ProgramRunner.h"

#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"

namespace {

using ProgramRunnerTest = SimMachineTest;

TEST_F(ProgramRunnerTest, RunsTheToolFromTheSystemFolderWithoutAWindowAndWaitsForItsEnd) {
  ASSERT_TRUE(machine_.simProcesses().HibernationEnabled());
  // The simulated tool really switches hibernation off, so the test checks the effect as well as
  // the call.
  EXPECT_EQ(RunProgram(u"PowerCfg", u"-h off", true), 0);

  ASSERT_EQ(machine_.simProcesses().Starts().size(), 1u);
  const auto& start = machine_.simProcesses().Starts()[0];
  EXPECT_EQ(start.application, u"C:\\Windows\\system32\\PowerCfg.exe");
  // The command line begins with the bare tool name, while the application is the full path with
  // .exe appended.
  EXPECT_EQ(start.commandLine, u"PowerCfg -h off");
  EXPECT_EQ(start.flags, CREATE_NO_WINDOW);
  EXPECT_FALSE(machine_.simProcesses().HibernationEnabled());
  EXPECT_EQ(machine_.journal().Entries(),
            (std::vector<std::string>{"CreateProcess C:\\Windows\\system32\\PowerCfg.exe | PowerCfg -h off",
                                      "Sleep 200", "WaitForSingleObject PowerCfg -h off 4294967295",
                                      "GetExitCodeProcess PowerCfg -h off", "CloseHandle PowerCfg -h off"}));
}

TEST_F(ProgramRunnerTest, WithoutWaitingItOnlyPausesAndStillClosesTheProcessHandle) {
  EXPECT_EQ(RunProgram(u"PowerCfg", u"-h on", false), 0);
  EXPECT_EQ(JournalOf({"Sleep", "Wait", "CloseHandle"}),
            (std::vector<std::string>{"Sleep 200", "CloseHandle PowerCfg -h on"}));
}

// The application path is built from the system folder, so a same-named tool in the program's own
// folder is never chosen.
TEST_F(ProgramRunnerTest, AToolPlantedBesideTheProgramIsNeverStarted) {
  machine_.simFileSystem().PutFile(u"C:\\Program Files\\Tunara\\cmd.exe", "planted");
  RunProgram(u"cmd", u"/c exit 0", true);
  EXPECT_EQ(machine_.simProcesses().Starts().at(0).application, u"C:\\Windows\\system32\\cmd.exe");
}

TEST_F(ProgramRunnerTest, AToolThatCannotStartReportsOneWithoutPausing) {
  // A failed start returns 1 with no sleep or wait, and hibernation stays on because the tool
  // never ran.
  machine_.simProcesses().FailToStart(u"PowerCfg", ERROR_ACCESS_DENIED);
  EXPECT_EQ(RunProgram(u"PowerCfg", u"-h off", true), 1);
  EXPECT_TRUE(JournalOf({"Sleep", "Wait"}).empty());
  EXPECT_TRUE(machine_.simProcesses().HibernationEnabled());
}

TEST_F(ProgramRunnerTest, ACommandLineLongerThan511CharactersIsRefusedUncut) {
  // "cmd " and the parameters: 511 characters fit, 512 do not.
  String fits(511 - 4, u'x');
  EXPECT_EQ(RunProgram(u"cmd", fits, false), 0);
  EXPECT_EQ(machine_.simProcesses().Starts().back().commandLine.size(), 511u);
  EXPECT_EQ(RunProgram(u"cmd", fits + u"x", false), 1);
  // There is still only one start, so the 512-character line was rejected before CreateProcess
  // rather than cut down.
  EXPECT_EQ(machine_.simProcesses().Starts().size(), 1u);
}

// The search index move asks cmd for a directory link from the index's data folder to its copy on
// the RAM disk, and the simulated cmd creates it.
TEST_F(ProgramRunnerTest, CmdMklinkMakesTheDirectoryLinkTheSearchIndexMoveAsksFor) {
  machine_.storage().AddVolume(u'R', {u"RamDisk"});
  machine_.simFileSystem().MakeFolder(u"C:\\ProgramData\\Microsoft\\Search");
  machine_.simFileSystem().MakeFolder(u"R:\\ZtRamdiskRamdisk\\Opti\\Search");
  String parameters = u"/c mklink /d \"C:\\ProgramData\\Microsoft\\Search\\Data\" \"R:\\ZtRamdiskRamdisk\\Opti\\Search\"";
  EXPECT_EQ(RunProgram(u"cmd", parameters, true), 0);
  EXPECT_EQ(machine_.simFileSystem().LinkTarget(u"C:\\ProgramData\\Microsoft\\Search\\Data"),
            u"R:\\ZtRamdiskRamdisk\\Opti\\Search");
  // A second mklink onto the existing link is refused by the tool, which
  // RunProgram does not look at.
  EXPECT_EQ(RunProgram(u"cmd", parameters, true), 0);
}

}  // namespace

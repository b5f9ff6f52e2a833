// The state report on the simulated machine: the switch read off the command
// line, the lines of a machine as Windows installs it and of an optimized
// one, a setting that cannot be read, a file that cannot be written, and a
// run through the program's command line that shows nothing and changes
// nothing.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "framework/FrameworkFixture.h"
#include "platform/WindowsConstants.h"
#include "shell/StateReport.h"
#include "shell/Startup.h"
#include "shell/WindowsAsInstalled.h"
#include "sim/SimPowerPlans.h"

namespace {

using sim::SimPowerPlans;
using namespace installed;

// The folder handed to the power object below as its system folder.
const String SystemFolder = u"C:\\Windows\\system32";
// Two identifiers under which the fixture and the optimized test register one power setting of the
// Balanced plan; the two tests store different values under them.
constexpr Guid Processor = {0x54533251, 0x82BE, 0x4824, {0x96, 0xC1, 0x47, 0xB6, 0x0B, 0x74, 0x0D, 0x00}};
constexpr Guid Booster = {0x6C2993B0, 0x8F48, 0x481F, {0xBC, 0xC6, 0x00, 0xDD, 0x27, 0x42, 0xAA, 0x06}};

class StateReportTest : public FrameworkTest {
 protected:
  // Windows as installed: hibernation on, automatic page files, time stamps
  // written, the index at home, TEMP and TMP in the Windows folder, the
  // Internet Explorer cache in its place, the power setting at its default.
  StateReportTest() {
    // Runs after every member is built, so the power object below already exists when the machine
    // is seeded with the installed settings.
    installed::Seed(machine);
    // The fourth argument, 1 here, is what the optimized test lowers to 0, and that turns the
    // power plan line from "Windows default" to "optimized".
    machine.simPowerPlans().AddSetting(SimPowerPlans::Balanced, Processor, Booster, 1, 1);
  }

  sim::SimRegistry& registry() { return machine.simRegistry(); }

  void PutPagingFiles(std::u16string_view entry) { installed::PutPagingFiles(machine, entry); }

  // The report's lines by name; the first line under "".
  std::map<std::string, std::string> Lines(const std::string& text) {
    std::map<std::string, std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      // std::getline splits on LF only, so a CR LF report leaves a CR at the end of each line; a
      // bare LF line or an empty line fails this expectation.
      EXPECT_TRUE(!line.empty() && line.back() == '\r') << "CR LF line ends";
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Only the first ": " splits the line, so a value may hold ": " itself, as "Page files:
      // automatic (Windows default): ?:\pagefile.sys" does.
      const std::size_t colon = line.find(": ");
      // The first line is filed under "" even if it holds ": ".
      if (lines.empty()) {
        lines[""] = line;
      } else if (colon != std::string::npos) {
        lines[line.substr(0, colon)] = line.substr(colon + 2);
      } else {
        // A later line without ": " replaces an earlier one, so only the last such line is kept.
        lines["last"] = line;
      }
    }
    return lines;
  }
  // Reads the machine as it stands at the call, so tests change the machine first and report
  // after.
  StateReport Report() { return ReadStateReport(power); }

  // Built after the base class whose machine supplies its modules, and before the constructor body
  // seeds that machine.
  rude::VistaPowerManage power{machine.modules(), SystemFolder};
};

TEST_F(StateReportTest, TheSwitchComesFirstAndTakesTheRestAsTheFileName) {
  struct Case {
    const char16_t* commandLine;
    std::optional<String> file;
  } cases[] = {
      {u"-report C:\\state.txt", u"C:\\state.txt"},
      {u"  -REPORT   \"C:\\my -default files\\state.txt\" ", u"C:\\my -default files\\state.txt"},
      {u"-report", u""},
      {u"-reports C:\\state.txt", std::nullopt},
      {u"-default", std::nullopt},
      {u"-debug -report C:\\state.txt", std::nullopt},
      {u"", std::nullopt},
  };
  // The switch matches in any case and only as the first word. What follows, trimmed and without
  // its quotes, is the file, so "-default" inside the quoted path is not read as a switch. A bare
  // -report gives an empty name rather than nullopt, while -reports or a switch behind another
  // gives nullopt.
  for (const Case& c : cases) EXPECT_EQ(ReportFileFromCommandLine(c.commandLine), c.file) << TextToUtf8(c.commandLine);
}

TEST_F(StateReportTest, AMachineAsWindowsInstallsItReadsAsTheWindowsDefaults) {
  const StateReport report = Report();
  EXPECT_TRUE(report.complete);
  std::map<std::string, std::string> lines = Lines(report.text);
  // rfind at position 0 only checks that the first line starts with this text; the rest of that
  // line is not pinned.
  EXPECT_EQ(lines[""].rfind("Vexa SSD Brisko ", 0), 0u);
  const std::map<std::string, std::string> expected = {
      {"Hibernation", "on (Windows default)"},
      {"Page files", "automatic (Windows default): ?:\\pagefile.sys"},
      {"Time stamps", "written (Windows default)"},
      {"Search index folder", "C:\\ProgramData\\Microsoft\\ (home)"},
      {"TEMP", "%SystemRoot%\\TEMP (Windows default)"},
      {"TMP", "%SystemRoot%\\TEMP (Windows default)"},
      {"Internet Explorer cache", "%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\Temporary Internet Files"},
      {"Chrome cache", "not installed"},
      {"Firefox cache", "not installed"},
      {"V/O Dizozar (power plan)", "Windows default"},
      {"TRIM", "enabled (DisableDeleteNotify not set)"},
      {"RAM disks", "none"},
      {"Data drives", "none"},
      {"Auto Optimization target",
       "none: no RAM disk, and no data drive beside the system drive, RAM disks and solid-state drives"},
  };
  // operator[] yields an empty string for a missing name, so a line the report lacks fails against
  // its expected value, and its name is shown.
  for (const auto& [name, value] : expected) EXPECT_EQ(lines[name], value) << name;
  // No line after the first lacks ": ", so a complete report ends without a closing note.
  EXPECT_EQ(lines.count("last"), 0u);
}

TEST_F(StateReportTest, AnOptimizedMachineReadsAsOptimized) {
  machine.simProcesses().SetHibernationEnabled(false);
  // An empty entry leaves only the two terminating zeros of the multi-string, and the report reads
  // that as no page files.
  PutPagingFiles(u"");
  registry().PutDword(HKEY_LOCAL_MACHINE, FileSystem, u"NtfsDisableLastAccessUpdate", 1);
  // Written in both registry views, as the seeding does, so neither view still holds the seeded 1.
  for (std::uint32_t view : {0u, KEY_WOW64_64KEY}) {
    registry().PutDword(HKEY_LOCAL_MACHINE, Reliability, u"TimeStampInterval", 0, view);
  }
  // Only TEMP moves; TMP keeps its seeded value and is not checked here.
  registry().PutString(HKEY_LOCAL_MACHINE, Environment, u"TEMP", u"R:\\ZtRamdiskRamdisk\\Opti\\Temp", REG_EXPAND_SZ);
  machine.simPowerPlans().AddSetting(SimPowerPlans::Balanced, Processor, Booster, 0, 1);
  registry().PutDword(HKEY_LOCAL_MACHINE, FileSystem, u"DisableDeleteNotify", 1);
  // A volume R: with a RAM disk device on it, so R: is both the listed RAM disk and the only
  // candidate for the optimization target.
  machine.storage().AddVolume(u'R', {u"RamDisk"});
  machine.storage().InstallRamDiskDriver().AddDevice(0, u'R');

  std::map<std::string, std::string> lines = Lines(Report().text);
  const std::map<std::string, std::string> expected = {
      {"Hibernation", "off (optimized)"},
      {"Page files", "none (optimized)"},
      {"Time stamps", "not written (optimized)"},
      {"TEMP", "R:\\ZtRamdiskRamdisk\\Opti\\Temp"},
      {"V/O Dizozar (power plan)", "optimized"},
      {"TRIM", "disabled (DisableDeleteNotify = 1)"},
      {"RAM disks", "R:"},
      {"Auto Optimization target", "R: (the RAM disk with the most free space)"},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(lines[name], value) << name;
}

TEST_F(StateReportTest, WhatCannotBeReadIsSaidAndTheRestStillFollows) {
  // Only the page files line is expected to suffer; every other line must still be read.
  registry().DeleteKey(HKEY_LOCAL_MACHINE, MemoryManagement);
  const String file = u"C:\\Reports\\state.txt";
  machine.simFileSystem().MakeFolder(u"C:\\Reports");
  // ReportIncomplete still writes the file, so its contents are read back below; value_or gives an
  // empty map when no file was written, and then each expectation fails.
  EXPECT_EQ(WriteStateReport(file), ReportIncomplete);
  std::map<std::string, std::string> lines = Lines(machine.simFileSystem().FileContents(file).value_or(""));
  EXPECT_EQ(lines["Page files"], "unreadable: the memory management key cannot be opened");
  EXPECT_EQ(lines["Hibernation"], "on (Windows default)");
  // The closing note has no ": ", so Lines files it under "last".
  EXPECT_EQ(lines["last"], "Some settings could not be read; their lines say why.");

  // A folder on a drive that does not exist and an empty name both end in ReportNotWritten.
  EXPECT_EQ(WriteStateReport(u"Q:\\nowhere\\state.txt"), ReportNotWritten);
  EXPECT_EQ(WriteStateReport(u""), ReportNotWritten);
}

TEST_F(StateReportTest, TheProgramWritesTheReportWithoutAWindowOrARestore) {
  const String file = u"C:\\my -default files\\state.txt";
  machine.simFileSystem().MakeFolder(u"C:\\my -default files");
  // The quoted path holds a space and "-default", and neither may split the name or be taken as a
  // switch.
  EXPECT_EQ(RunTunara(u"-report \"" + file + u"\""), 0);
  EXPECT_TRUE(machine.simFileSystem().FileContents(file).has_value());
  EXPECT_TRUE(windows().LayeredPushes().empty()) << "no window was shown";
  // The seeded machine has hibernation on, and it must still be on after the report run.
  EXPECT_EQ(machine.simProcesses().HibernationEnabled(), true) << "nothing restored or changed";
  EXPECT_TRUE(machine.simProcesses().Starts().empty()) << "no tool was run";
}

}  // namespace

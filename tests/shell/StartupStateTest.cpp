// The process-wide start-up state: switches, restart gate, marker file and
// the single-instance mutex.
#include "platform/WindowsConstants.h"
#include "shell/OptimizedMarker.h"
#include "shell/ProcessFlags.h"
#include "shell/SingleInstance.h"
#include "sim/SimMachineTest.h"

namespace {

// The marker lives beside the simulated executable.
const String Marker = u"C:\\Program Files\\Tunara\\Z2E.flag";

class StartupStateTest : public SimMachineTest {
 protected:
  // The flags are process-wide, so they are reset before and after each test to keep one test's
  // switches from reaching another.
  void SetUp() override { TheProcessFlags() = {}; }
  void TearDown() override { TheProcessFlags() = {}; }
};

TEST_F(StartupStateTest, SwitchesAreFoundAnywhereInTheLowerCasedCommandLine) {
  struct Case {
    std::u16string_view commandLine;
    bool restartSuppressed, silentDefaultRun;
  };
  // Matching ignores case and looks for substrings. "--DEFAULTS" holds "-default" and sets both
  // flags, and "-debugger" inside a quoted path holds "-debug". "-debu g" and "-defaul" hold
  // neither.
  const Case cases[] = {
      {u"", false, false},
      {u"C:\\some file.txt /quiet", false, false},
      {u"first -DeBuG", true, false},
      {u"--DEFAULTS", true, true},
      {u"-default", true, true},
      {u"-debu g -defaul", false, false},
      {u"\"C:\\x-debugger\\file\"", true, false},
  };
  for (const Case& c : cases) {
    TheProcessFlags() = {};
    ApplyCommandLineSwitches(c.commandLine);
    EXPECT_EQ(TheProcessFlags().RestartSuppressed, c.restartSuppressed) << TextToUtf8(c.commandLine);
    EXPECT_EQ(TheProcessFlags().SilentDefaultRun, c.silentDefaultRun) << TextToUtf8(c.commandLine);
  }
  // Flags are only ever set.
  ApplyCommandLineSwitches(u"");
  EXPECT_TRUE(TheProcessFlags().RestartSuppressed);
}

TEST_F(StartupStateTest, RestartIsRequestedOnlyWhenNotSuppressed) {
  // With no switch, exactly one restart request goes out: EWX_REBOOT with reason 0.
  RestartComputerIfAllowed();
  ASSERT_EQ(machine_.simSession().RestartRequests().size(), 1u);
  EXPECT_EQ(machine_.simSession().RestartRequests()[0].flags, EWX_REBOOT);
  EXPECT_EQ(machine_.simSession().RestartRequests()[0].reason, 0u);

  for (std::u16string_view commandLine : {u"-debug", u"-default"}) {
    // Each switch gets a fresh machine installed for the loop body, so an empty journal shows that
    // no call reached the machine at all.
    sim::SimMachine machine;
    platform::ScopedMachine installed(machine);
    TheProcessFlags() = {};
    ApplyCommandLineSwitches(commandLine);
    RestartComputerIfAllowed();
    EXPECT_TRUE(machine.journal().Entries().empty()) << TextToUtf8(commandLine);
  }
}

TEST_F(StartupStateTest, TheMarkerIsCreatedEmptyAndTruncatedBesideTheExecutable) {
  EXPECT_FALSE(IsOptimizedMarkerSet());
  // Setting creates the file empty; setting it again empties a leftover file and leaves no handle
  // open.
  SetOptimizedMarker(true);
  EXPECT_TRUE(IsOptimizedMarkerSet());
  EXPECT_EQ(machine_.simFileSystem().FileContents(Marker), "");

  machine_.simFileSystem().PutFile(Marker, "left over");
  SetOptimizedMarker(true);
  EXPECT_EQ(machine_.simFileSystem().FileContents(Marker), "");
  EXPECT_EQ(machine_.simFileSystem().OpenHandleCount(), 0u);
}

TEST_F(StartupStateTest, ClearingRemovesEvenAReadOnlyMarkerAndToleratesAMissingOne) {
  // Clearing deletes even a read-only marker, and clearing again with no file present does no
  // harm.
  machine_.simFileSystem().PutFile(Marker, "", FILE_ATTRIBUTE_READONLY);
  SetOptimizedMarker(false);
  EXPECT_FALSE(IsOptimizedMarkerSet());
  SetOptimizedMarker(false);
  EXPECT_FALSE(machine_.simFileSystem().Exists(Marker));
}

TEST_F(StartupStateTest, AMarkerThatCannotBeWrittenStaysAbsentAndAFolderOfThatNameIsNoMarker) {
  // A folder at the marker's path is not taken as a marker, and setting then fails without leaving
  // a handle open.
  machine_.simFileSystem().MakeFolder(Marker);
  EXPECT_FALSE(IsOptimizedMarkerSet());
  SetOptimizedMarker(true);
  EXPECT_FALSE(IsOptimizedMarkerSet());
  EXPECT_EQ(machine_.simFileSystem().OpenHandleCount(), 0u);
}

TEST_F(StartupStateTest, WithoutAnExecutableFolderTheMarkerLeavesTheCurrentFolderAlone) {
  sim::SimFileSystem& files = machine_.simFileSystem();
  files.MakeFolder(u"C:\\Downloads");
  files.SetCurrentFolder(u"C:\\Downloads");
  const String stray = u"C:\\Downloads\\Z2E.flag";
  // An empty module path and a bare file name both give no folder. The marker is then neither
  // written to, read from nor deleted in the current folder.
  for (const char16_t* modulePath : {u"", u"Tunara.exe"}) {
    machine_.simSystem().SetModulePath(modulePath);
    SetOptimizedMarker(true);
    EXPECT_FALSE(files.Exists(stray)) << TextToUtf8(modulePath);

    files.PutFile(stray, "not ours");
    EXPECT_FALSE(IsOptimizedMarkerSet()) << TextToUtf8(modulePath);
    SetOptimizedMarker(false);
    EXPECT_EQ(files.FileContents(stray), "not ours") << TextToUtf8(modulePath);
    files.DeleteFile(stray);
  }
}

TEST_F(StartupStateTest, TheFirstInstanceKeepsTheMutexAndALaterOneLetsGoOfItsHandle) {
  {
    // The first instance makes and holds the named mutex. The second sees it and keeps no handle
    // of its own, so only one handle stays open.
    SingleInstance first;
    EXPECT_FALSE(first.AnotherIsRunning());
    EXPECT_TRUE(machine_.simSystem().MutexExists(u"VEXA_GAMING_QUILLON_TOOL_3835"));
    SingleInstance second;
    EXPECT_TRUE(second.AnotherIsRunning());
    EXPECT_EQ(machine_.simSystem().OpenHandleCount(), 1u);
  }
  // After `first`'s scope ends, the mutex is held by someone else; the later instance sees it and
  // holds no handle.
  machine_.simSystem().HoldMutexElsewhere(u"VEXA_GAMING_QUILLON_TOOL_3835");
  SingleInstance later;
  EXPECT_TRUE(later.AnotherIsRunning());
  EXPECT_EQ(machine_.simSystem().OpenHandleCount(), 0u);
}

}  // namespace

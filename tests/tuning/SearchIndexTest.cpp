#include "tuning/SearchIndex.h"

#include "platform/HandleOwner.h"
#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"

namespace {

const String WindowsSearch = u"SOFTWARE\\Microsoft\\Windows Search";
const String Root = u"C:\\ProgramData\\Microsoft\\";
const String Search = Root + u"Search";
const String Backup = Search + u".bak";
const String Index = u"\\Data\\Applications\\Windows\\Windows.edb";
const String Journal = u"\\Data\\Applications\\Windows\\MSS.log";
const String RamDisk = u"R:\\ZtRamdiskRamdisk\\Opti\\SearchIdx";
constexpr std::uint32_t StopControl = 1;

String MklinkLine(const String& target) {
  return u"cmd /c mklink /d \"" + Search + u"\" \"" + target + u"\"";
}

class SearchIndexTest : public SimMachineTest {
 protected:
  void SetUp() override {
    SetDataDirectory(u"DataDirectory", u"%ProgramData%\\Microsoft\\Search\\Data\\");
    files().PutFile(Search + Index, "index");
    files().PutFile(Search + Journal, "journal");
    machine_.storage().AddVolume(u'R', {u"RamDisk"});
    machine_.storage().AddVolume(u'D', {u"Data"});
    machine_.simServices().AddService(u"WSearch", SERVICE_AUTO_START, SERVICE_RUNNING);
  }

  sim::SimFileSystem& files() { return machine_.simFileSystem(); }
  void SetDataDirectory(const String& name, const String& value) {
    machine_.simRegistry().PutString(HKEY_LOCAL_MACHINE, WindowsSearch, name, value, REG_EXPAND_SZ, KEY_WOW64_64KEY);
  }
  // The index moved to `target` as a first move leaves it.
  void MovedTo(const String& target) {
    files().ShellRename(Search, Backup);
    files().ShellCopy(Backup + u"\\*.*", target, true);
    files().MakeDirectoryLink(Search, target);
  }
  void ExpectIndexIn(const String& folder) {
    EXPECT_EQ(files().FileContents(folder + Index), "index") << TextToUtf8(folder);
    EXPECT_EQ(files().FileContents(folder + Journal), "journal") << TextToUtf8(folder);
  }
  void ExpectIndexHome() {
    EXPECT_FALSE(files().LinkTarget(Search));
    ExpectIndexIn(Search);
    EXPECT_EQ(CurrentSearchIndexFolder(), Root);
  }
  std::vector<String> CommandLines() {
    std::vector<String> lines;
    for (const auto& start : machine_.simProcesses().Starts()) lines.push_back(start.commandLine);
    return lines;
  }
  void ExpectServiceRunning() {
    auto service = machine_.simServices().Find(u"WSearch");
    EXPECT_EQ(service->state, SERVICE_RUNNING);
    EXPECT_EQ(service->startType, SERVICE_AUTO_START);
  }
  // A folder inside the index that is a link to a place that is gone: the
  // shell gives up on it halfway through a copy.
  void BreakTheIndexCopy(const String& folder) { files().MakeDirectoryLink(folder + u"\\Data\\Temp", u"X:\\Gone"); }
};

TEST_F(SearchIndexTest, TheRootIsTwoFoldersAboveTheDataFolderWithVariablesExpanded) {
  const std::pair<String, String> cases[] = {
      {u"C:\\ProgramData\\Microsoft\\Search\\Data\\", Root},
      {u"C:\\ProgramData\\Microsoft\\Search\\Data", Root},
      {u"%ProgramData%\\Microsoft\\Search\\Data\\", Root},
      {u"D:\\Data\\", u"D:"},
      {u"D:Search\\Data", u"D:"},
      {u"Data\\", u""},
      {u"%TooLong%\\Search\\Data\\", u""},
  };
  machine_.simSystem().SetEnvironmentVariable(u"TooLong", u"C:\\" + String(260, u'x'));
  for (const auto& [stored, root] : cases) {
    SetDataDirectory(u"DataDirectory", stored);
    EXPECT_EQ(SearchDataRoot(), root) << TextToUtf8(stored);
  }

  EXPECT_EQ(DefaultSearchDataRoot(), u"");
  SetDataDirectory(u"DefaultDataDirectory", u"E:\\Index\\Search\\Data\\");
  EXPECT_EQ(DefaultSearchDataRoot(), u"E:\\Index\\");
  // Only the 64-bit view counts.
  machine_.simRegistry().DeleteKey(HKEY_LOCAL_MACHINE, WindowsSearch, KEY_WOW64_64KEY);
  machine_.simRegistry().PutString(HKEY_LOCAL_MACHINE, WindowsSearch, u"DataDirectory", u"C:\\A\\B\\C\\");
  EXPECT_EQ(SearchDataRoot(), u"");
}

TEST_F(SearchIndexTest, TheCurrentFolderIsTheRootOrTheLinksTargetAndNothingWithoutTheRoot) {
  EXPECT_EQ(CurrentSearchIndexFolder(), Root);
  MovedTo(RamDisk);
  EXPECT_EQ(CurrentSearchIndexFolder(), RamDisk);
  SetDataDirectory(u"DataDirectory", u"D:\\Missing\\Search\\Data\\");
  EXPECT_EQ(CurrentSearchIndexFolder(), std::nullopt);
}

TEST_F(SearchIndexTest, AFirstMoveKeepsSearchAsBakCopiesItAndLinksToTheTargetWithTheServiceStopped) {
  // The service pauses after the stop and after the start: nothing may be
  // moved before the first, everything must be done by the second.
  std::vector<std::pair<bool, bool>> movedAndLinkedAtServicePauses;
  machine_.simSystem().OnSleep([this, &movedAndLinkedAtServicePauses](std::uint32_t milliseconds) {
    if (milliseconds == 1000) {
      movedAndLinkedAtServicePauses.emplace_back(files().Exists(Backup), files().LinkTarget(Search).has_value());
    }
  });
  MoveSearchIndex(RamDisk);
  EXPECT_EQ(movedAndLinkedAtServicePauses, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
  ExpectIndexIn(Backup);
  ExpectIndexIn(RamDisk);
  EXPECT_EQ(files().LinkTarget(Search), RamDisk);
  EXPECT_EQ(CurrentSearchIndexFolder(), RamDisk);
  EXPECT_EQ(JournalOf({"ControlService", "StartService", "CreateProcess"}),
            (std::vector<std::string>{"ControlService WSearch 1",
                                      "CreateProcess C:\\Windows\\system32\\cmd.exe | " + TextToUtf8(MklinkLine(RamDisk)),
                                      "StartService WSearch"}));
  ExpectServiceRunning();
}

TEST_F(SearchIndexTest, MovingHomeCopiesThroughTheLinkIntoBakDeletesTheMovedDataAndRenamesBakBack) {
  MovedTo(RamDisk);
  files().PutFile(RamDisk + u"\\Data\\new.dat", "grown");
  files().PutFile(Backup + u"\\Data\\old.dat", "left by the first move");
  MoveSearchIndex(Root);
  ExpectIndexHome();
  EXPECT_EQ(files().FileContents(Search + u"\\Data\\new.dat"), "grown");
  EXPECT_EQ(files().FileContents(Search + u"\\Data\\old.dat"), "left by the first move");
  EXPECT_FALSE(files().Exists(Backup));
  EXPECT_TRUE(files().List(RamDisk).empty());
  EXPECT_TRUE(CommandLines().empty());
  ExpectServiceRunning();
}

TEST_F(SearchIndexTest, MovingHomeWhenAtHomeOnlyStopsAndStartsTheService) {
  MoveSearchIndex(Root);
  ExpectIndexHome();
  EXPECT_TRUE(machine_.simShell().Operations().empty());
  EXPECT_EQ(JournalOf({"ControlService", "StartService"}),
            (std::vector<std::string>{"ControlService WSearch 1", "StartService WSearch"}));
}

TEST_F(SearchIndexTest, ARepointCopiesFromTheOldTargetToTheNewAndLeavesBakAlone) {
  MovedTo(u"D:\\Old");
  files().PutFile(Backup + u"\\Data\\old.dat", "first move");
  MoveSearchIndex(RamDisk);
  ExpectIndexIn(RamDisk);
  EXPECT_EQ(files().LinkTarget(Search), RamDisk);
  EXPECT_TRUE(files().List(u"D:\\Old").empty());
  EXPECT_EQ(files().FileContents(Backup + u"\\Data\\old.dat"), "first move");
  EXPECT_EQ(CommandLines(), std::vector<String>{MklinkLine(RamDisk)});
}

TEST_F(SearchIndexTest, ATargetDifferingOnlyInCaseFromTheRootIsAnotherFolder) {
  MovedTo(RamDisk);
  MoveSearchIndex(u"c:\\programdata\\microsoft\\");
  EXPECT_EQ(CommandLines(), std::vector<String>{MklinkLine(u"c:\\programdata\\microsoft\\")});
}

TEST_F(SearchIndexTest, AFailedCopyTakesBackOnlyTheFoldersItCreatedAndPutsSearchBack) {
  BreakTheIndexCopy(Search);
  MoveSearchIndex(RamDisk);
  ExpectIndexHome();
  EXPECT_FALSE(files().Exists(Backup));
  EXPECT_FALSE(files().Exists(u"R:\\ZtRamdiskRamdisk"));
  EXPECT_TRUE(CommandLines().empty());
  ExpectServiceRunning();

  // A folder the user chose that was there before keeps what it held, also
  // where the copy merged into one of its folders.
  files().PutFile(u"R:\\Mine\\notes.txt", "mine");
  files().PutFile(u"R:\\Mine\\Data\\user.txt", "also mine");
  MoveSearchIndex(u"R:\\Mine\\");
  ExpectIndexHome();
  EXPECT_EQ(files().List(u"R:\\Mine"), (std::vector<String>{u"Data", u"notes.txt"}));
  EXPECT_EQ(files().List(u"R:\\Mine\\Data"), std::vector<String>{u"user.txt"});
  EXPECT_TRUE(CommandLines().empty());
}

TEST_F(SearchIndexTest, AFailedCopyOfARepointKeepsTheOldLink) {
  MovedTo(u"D:\\Old");
  BreakTheIndexCopy(u"D:\\Old");
  MoveSearchIndex(RamDisk);
  EXPECT_EQ(files().LinkTarget(Search), u"D:\\Old");
  ExpectIndexIn(u"D:\\Old");
  EXPECT_FALSE(files().Exists(u"R:\\ZtRamdiskRamdisk"));
  ExpectServiceRunning();
}

TEST_F(SearchIndexTest, AMissingLinkAfterAFirstMovePutsTheIndexBackHome) {
  machine_.simProcesses().FailToStart(u"cmd", ERROR_FILE_NOT_FOUND);
  MoveSearchIndex(RamDisk);
  ExpectIndexHome();
  EXPECT_FALSE(files().Exists(Backup));
  EXPECT_FALSE(files().Exists(u"R:\\ZtRamdiskRamdisk"));
  ExpectServiceRunning();
}

TEST_F(SearchIndexTest, AMissingLinkAfterARepointBringsTheIndexHomeAsARealFolder) {
  MovedTo(u"D:\\Old");
  machine_.simProcesses().FailToStart(u"cmd", ERROR_FILE_NOT_FOUND);
  MoveSearchIndex(RamDisk);
  ExpectIndexHome();
  EXPECT_FALSE(files().Exists(u"R:\\ZtRamdiskRamdisk"));
  ExpectServiceRunning();
}

TEST_F(SearchIndexTest, WithoutADataDirectoryNothingIsTouched) {
  machine_.simRegistry().DeleteKey(HKEY_LOCAL_MACHINE, WindowsSearch, KEY_WOW64_64KEY);
  MoveSearchIndex(RamDisk);
  MoveSearchIndex(u"");
  ExpectIndexIn(Search);
  EXPECT_TRUE(machine_.simShell().Operations().empty());
  EXPECT_TRUE(JournalOf({"ControlService", "StartService", "CreateProcess", "Sleep"}).empty());
}

class SearchIndexHeldFileTest : public SearchIndexTest {
 protected:
  // Something keeps a file of the backup folder open, so it cannot be renamed.
  void HoldAFileInBak() {
    files().PutFile(Backup + u"\\stale.log", "held");
    files().CreateFile(Backup + u"\\stale.log", GENERIC_READ, 0, OPEN_EXISTING, 0, held_.Receive());
    ASSERT_TRUE(held_.IsValid());
  }
  platform::HandleOwner<FileHandle, FileHandle::Invalid> held_{
      [this](FileHandle handle) { files().CloseHandle(handle); }};
};

TEST_F(SearchIndexHeldFileTest, AMoveHomeRetriesTheRenameOnceAfterAPause) {
  MovedTo(RamDisk);
  HoldAFileInBak();
  machine_.simSystem().OnSleep([this](std::uint32_t milliseconds) {
    if (milliseconds == 500) held_.Reset();
  });
  MoveSearchIndex(Root);
  ExpectIndexHome();
  EXPECT_FALSE(files().Exists(Backup));
}

TEST_F(SearchIndexHeldFileTest, AMoveHomeWhoseRenameKeepsFailingLeavesTheIndexWholeInBak) {
  MovedTo(RamDisk);
  HoldAFileInBak();
  MoveSearchIndex(Root);
  ExpectIndexIn(Backup);
  EXPECT_FALSE(files().Exists(Search));
  EXPECT_EQ(JournalOf({"Sleep 500"}).size(), 1u);
  ExpectServiceRunning();
}

}  // namespace

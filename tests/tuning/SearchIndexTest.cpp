/*
 * Exercises the search-index relocation functions on a simulated machine: SearchDataRoot and
 * DefaultSearchDataRoot read the index location from the registry, CurrentSearchIndexFolder
 * reports where the index lives, and MoveSearchIndex performs first moves, re-points and moves
 * home. SetUp seeds a Search folder holding an index file and a journal file, volumes R and D, and
 * a running auto-start WSearch service. MovedTo builds by hand the layout a first move leaves:
 * Search renamed to Search.bak, its contents copied out, and Search turned into a directory link.
 * Each test calls MoveSearchIndex and checks file contents, link targets, shell operations, the
 * journal of service and process calls, and that the service ends up running. Refusals must leave
 * everything untouched, and copy, link or rename failures must roll back to a whole index.
 */
#include "tuning/SearchIndex.h"

#include "platform/HandleOwner.h"
#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"

namespace {

// Registry key, in the 64-bit view of HKEY_LOCAL_MACHINE, whose DataDirectory and
// DefaultDataDirectory values SetDataDirectory writes; the data root is taken two folders above
// the folder those values name.
const String WindowsSearch = u"SOFTWARE\\Microsoft\\Windows Search";
// Keeps its trailing backslash, the form in which SearchDataRoot and CurrentSearchIndexFolder
// return it for the value SetUp stores.
const String Root = u"C:\\ProgramData\\Microsoft\\";
// At home the index lives in this real folder, and after a first move the same path is the
// directory link; Backup beside it keeps the original, and a move home renames it back.
const String Search = Root + u"Search";
const String Backup = Search + u".bak";
// Index and Journal are relative to a Search-like folder, so ExpectIndexIn can check the same two
// files in Search, Search.bak or any target.
const String Index = u"\\Data\\Applications\\Windows\\Windows.edb";
const String Journal = u"\\Data\\Applications\\Windows\\MSS.log";
// The RAM disk target on volume R that SetUp adds; unlike other folders, it may already hold files
// and still be chosen.
const String RamDisk = u"R:\\ZtRamdiskRamdisk\\Opti\\SearchIdx";
constexpr std::uint32_t StopControl = 1;

// Builds the command line MoveSearchIndex is expected to start for a link, with Search as the link
// and the target as its folder, both quoted; MklinkLine(RamDisk) yields cmd /c mklink /d
// "C:\ProgramData\Microsoft\Search" "R:\ZtRamdiskRamdisk\Opti\SearchIdx".
String MklinkLine(const String& target) {
  return u"cmd /c mklink /d \"" + Search + u"\" \"" + target + u"\"";
}

class SearchIndexTest : public SimMachineTest {
 protected:
  // DataDirectory is stored with %ProgramData% unexpanded, so every test relies on the code under
  // test expanding it to reach Root; the service starts as running with automatic start so
  // ExpectServiceRunning can check that each path restores both.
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
    // Written as REG_EXPAND_SZ into the 64-bit view only; a value in the default view is not seen,
    // as the first test shows.
    machine_.simRegistry().PutString(HKEY_LOCAL_MACHINE, WindowsSearch, name, value, REG_EXPAND_SZ, KEY_WOW64_64KEY);
  }
  // The index moved to `target` as a first move leaves it.
  void MovedTo(const String& target) {
    // Works on the simulated file system directly rather than through MoveSearchIndex, so it adds
    // no shell operation, service call or process start; the refusal test's ExpectNothingDone
    // after a MovedTo depends on that.
    files().ShellRename(Search, Backup);
    files().ShellCopy(Backup + u"\\*.*", target, true);
    files().MakeDirectoryLink(Search, target);
  }
  void ExpectIndexIn(const String& folder) {
    // The folder is streamed into the failure message so that a failing check inside a loop names
    // the folder it checked.
    EXPECT_EQ(files().FileContents(folder + Index), "index") << TextToUtf8(folder);
    EXPECT_EQ(files().FileContents(folder + Journal), "journal") << TextToUtf8(folder);
  }
  void ExpectIndexHome() {
    // Home means three things together: Search is not a link, it holds both index files, and
    // CurrentSearchIndexFolder reports Root rather than a link target.
    EXPECT_FALSE(files().LinkTarget(Search));
    ExpectIndexIn(Search);
    EXPECT_EQ(CurrentSearchIndexFolder(), Root);
  }
  std::vector<String> CommandLines() {
    std::vector<String> lines;
    // Only process starts are collected, so in these tests the list holds just the mklink commands
    // MoveSearchIndex ran.
    for (const auto& start : machine_.simProcesses().Starts()) lines.push_back(start.commandLine);
    return lines;
  }
  void ExpectServiceRunning() {
    auto service = machine_.simServices().Find(u"WSearch");
    // Both the state and the start type must match what SetUp set, so any path that stops the
    // service, failed ones included, must start it again without changing how it starts.
    EXPECT_EQ(service->state, SERVICE_RUNNING);
    EXPECT_EQ(service->startType, SERVICE_AUTO_START);
  }
  // A folder inside the index that is a link to a place that is gone: the
  // shell gives up on it halfway through a copy.
  void BreakTheIndexCopy(const String& folder) { files().MakeDirectoryLink(folder + u"\\Data\\Temp", u"X:\\Gone"); }
  // Nothing was done: the service was not touched, nothing was copied,
  // deleted or started.
  void ExpectNothingDone() {
    // An empty result means MoveSearchIndex returned before it stopped the service, so refusals
    // are decided before anything is stopped.
    EXPECT_TRUE(JournalOf({"ControlService", "StartService", "CreateProcess"}).empty());
    EXPECT_TRUE(machine_.simShell().Operations().empty());
  }
};

TEST_F(SearchIndexTest, TheRootIsTwoFoldersAboveTheDataFolderWithVariablesExpanded) {
  // A trailing separator is optional and variables are expanded. A data folder directly under a
  // drive, with or without a separator after the colon, yields the bare "D:", and a relative path
  // yields "".
  const std::pair<String, String> cases[] = {
      {u"C:\\ProgramData\\Microsoft\\Search\\Data\\", Root},
      {u"C:\\ProgramData\\Microsoft\\Search\\Data", Root},
      {u"%ProgramData%\\Microsoft\\Search\\Data\\", Root},
      {u"D:\\Data\\", u"D:"},
      {u"D:Search\\Data", u"D:"},
      {u"Data\\", u""},
      {u"%TooLong%\\Search\\Data\\", u""},
  };
  // Expanding %TooLong% gives a path of more than 260 characters, so that case must yield an empty
  // root rather than a cut-off one.
  machine_.simSystem().SetEnvironmentVariable(u"TooLong", u"C:\\" + String(260, u'x'));
  for (const auto& [stored, root] : cases) {
    SetDataDirectory(u"DataDirectory", stored);
    EXPECT_EQ(SearchDataRoot(), root) << TextToUtf8(stored);
  }

  // SetUp writes only DataDirectory, so the default root stays empty until DefaultDataDirectory is
  // written.
  EXPECT_EQ(DefaultSearchDataRoot(), u"");
  SetDataDirectory(u"DefaultDataDirectory", u"E:\\Index\\Search\\Data\\");
  EXPECT_EQ(DefaultSearchDataRoot(), u"E:\\Index\\");
  // Only the 64-bit view counts.
  machine_.simRegistry().DeleteKey(HKEY_LOCAL_MACHINE, WindowsSearch, KEY_WOW64_64KEY);
  // With the 64-bit key deleted, PutString without a view flag writes the default view, and
  // SearchDataRoot still returns "".
  machine_.simRegistry().PutString(HKEY_LOCAL_MACHINE, WindowsSearch, u"DataDirectory", u"C:\\A\\B\\C\\");
  EXPECT_EQ(SearchDataRoot(), u"");
}

TEST_F(SearchIndexTest, TheCurrentFolderIsTheRootOrTheLinksTargetAndNothingWithoutTheRoot) {
  // Without a link the answer is Root and with one it is the link target; a data root naming a
  // missing folder gives nullopt.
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
  // The hook fires on every simulated sleep, but only the 1000 ms ones are the pauses after the
  // service stop and start; each records whether Search.bak exists and whether Search is a link.
  machine_.simSystem().OnSleep([this, &movedAndLinkedAtServicePauses](std::uint32_t milliseconds) {
    if (milliseconds == 1000) {
      movedAndLinkedAtServicePauses.emplace_back(files().Exists(Backup), files().LinkTarget(Search).has_value());
    }
  });
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::Moved);
  // {false,false} then {true,true}: nothing is moved before the stop pause, and the rename, copy
  // and link are all done before the start pause.
  EXPECT_EQ(movedAndLinkedAtServicePauses, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
  ExpectIndexIn(Backup);
  ExpectIndexIn(RamDisk);
  EXPECT_EQ(files().LinkTarget(Search), RamDisk);
  EXPECT_EQ(CurrentSearchIndexFolder(), RamDisk);
  // Order of calls: stop WSearch with StopControl, start cmd for mklink, then start WSearch again.
  EXPECT_EQ(JournalOf({"ControlService", "StartService", "CreateProcess"}),
            (std::vector<std::string>{"ControlService WSearch 1",
                                      "CreateProcess C:\\Windows\\system32\\cmd.exe | " + TextToUtf8(MklinkLine(RamDisk)),
                                      "StartService WSearch"}));
  ExpectServiceRunning();
}

TEST_F(SearchIndexTest, MovingHomeCopiesThroughTheLinkIntoBakDeletesTheMovedDataAndRenamesBakBack) {
  MovedTo(RamDisk);
  // new.dat is written after the first move, so the move home must copy from the target; old.dat
  // in Search.bak shows that the copy merges into the backup rather than replacing it.
  files().PutFile(RamDisk + u"\\Data\\new.dat", "grown");
  files().PutFile(Backup + u"\\Data\\old.dat", "left by the first move");
  EXPECT_EQ(MoveSearchIndex(Root), SearchIndexMoveResult::Moved);
  ExpectIndexHome();
  EXPECT_EQ(files().FileContents(Search + u"\\Data\\new.dat"), "grown");
  EXPECT_EQ(files().FileContents(Search + u"\\Data\\old.dat"), "left by the first move");
  EXPECT_FALSE(files().Exists(Backup));
  // The target folder stays but is emptied: the moved data is deleted, not the folder.
  EXPECT_TRUE(files().List(RamDisk).empty());
  // No process start: a move home needs no mklink, because renaming Search.bak back gives a real
  // folder.
  EXPECT_TRUE(CommandLines().empty());
  ExpectServiceRunning();
}

TEST_F(SearchIndexTest, MovingHomeWhenAtHomeOnlyStopsAndStartsTheService) {
  // The result is not checked; with Search already a real folder, no shell operation runs and the
  // journal holds only one stop and one start.
  MoveSearchIndex(Root);
  ExpectIndexHome();
  EXPECT_TRUE(machine_.simShell().Operations().empty());
  EXPECT_EQ(JournalOf({"ControlService", "StartService"}),
            (std::vector<std::string>{"ControlService WSearch 1", "StartService WSearch"}));
}

TEST_F(SearchIndexTest, ARepointCopiesFromTheOldTargetToTheNewAndLeavesBakAlone) {
  // A re-point copies from D:\Old to the new target and empties D:\Old; Search.bak and its extra
  // file stay untouched, and one mklink names the new target.
  MovedTo(u"D:\\Old");
  files().PutFile(Backup + u"\\Data\\old.dat", "first move");
  MoveSearchIndex(RamDisk);
  ExpectIndexIn(RamDisk);
  EXPECT_EQ(files().LinkTarget(Search), RamDisk);
  EXPECT_TRUE(files().List(u"D:\\Old").empty());
  EXPECT_EQ(files().FileContents(Backup + u"\\Data\\old.dat"), "first move");
  EXPECT_EQ(CommandLines(), std::vector<String>{MklinkLine(RamDisk)});
}

TEST_F(SearchIndexTest, TheRootInAnyCaseOrSpellingIsHome) {
  // Lower case, no trailing separator, an upper-case variable, and forward slashes with a doubled
  // separator must all match Root. Each round calls MovedTo again because the previous move home
  // removed the link and Search.bak.
  for (const char16_t* home : {u"c:\\programdata\\microsoft\\", u"C:\\ProgramData\\Microsoft",
                             u"%PROGRAMDATA%\\Microsoft\\", u"C:/ProgramData//Microsoft/"}) {
    MovedTo(RamDisk);
    EXPECT_EQ(MoveSearchIndex(home), SearchIndexMoveResult::Moved) << TextToUtf8(home);
    ExpectIndexHome();
    EXPECT_FALSE(files().Exists(Backup));
  }
  EXPECT_TRUE(CommandLines().empty());
}

TEST_F(SearchIndexTest, ATargetThatIsNotAnEmptyFolderOfItsOwnIsRefusedWithoutTouchingAnything) {
  files().PutFile(u"D:\\Data\\thesis.doc", "mine");
  files().PutFile(u"D:\\file.txt", "a file");
  // Grouped by refusal. NotAFullPath covers empty, relative, drive-relative, network, dot-dot,
  // unknown-variable, '!' and quote targets. SharedFolder covers drive roots, the parent of Root,
  // and Search, Search.bak or anything inside them in any spelling. NotAFolder covers a file, and
  // NotEmpty covers a folder with content.
  const std::pair<String, SearchIndexMoveResult> cases[] = {
      {u"", SearchIndexMoveResult::NotAFullPath},
      {u"Elsewhere", SearchIndexMoveResult::NotAFullPath},
      {u"R:Elsewhere", SearchIndexMoveResult::NotAFullPath},
      {u"\\\\server\\share", SearchIndexMoveResult::NotAFullPath},
      {u"R:\\ZtRamdiskRamdisk\\Opti\\..\\..\\Data", SearchIndexMoveResult::NotAFullPath},
      {u"R:\\%NoSuchVariable%\\Index", SearchIndexMoveResult::NotAFullPath},
      {u"R:\\Now!\\Index", SearchIndexMoveResult::NotAFullPath},
      {u"R:\\Quote\"d", SearchIndexMoveResult::NotAFullPath},
      {u"R:\\", SearchIndexMoveResult::SharedFolder},
      {u"r:", SearchIndexMoveResult::SharedFolder},
      {u"C:\\ProgramData", SearchIndexMoveResult::SharedFolder},
      {u"c:\\programdata\\", SearchIndexMoveResult::SharedFolder},
      {Search, SearchIndexMoveResult::SharedFolder},
      {Search + u"\\Data\\Moved", SearchIndexMoveResult::SharedFolder},
      {Backup + u"\\", SearchIndexMoveResult::SharedFolder},
      {u"%ProgramData%\\Microsoft\\Search.bak\\Index", SearchIndexMoveResult::SharedFolder},
      {u"D:\\file.txt", SearchIndexMoveResult::NotAFolder},
      {u"D:\\Data", SearchIndexMoveResult::NotEmpty},
      {u"d:\\data\\", SearchIndexMoveResult::NotEmpty},
      {u"R:\\ZtRamdiskRamdisk\\Opti", SearchIndexMoveResult::NotEmpty},
  };
  // Made after the array but before the loop, so Opti holds only an empty Cache folder and is
  // still refused as NotEmpty; RamDisk, one level deeper, is the folder that may hold files.
  files().MakeFolder(u"R:\\ZtRamdiskRamdisk\\Opti\\Cache");
  for (const auto& [target, refusal] : cases) {
    EXPECT_EQ(MoveSearchIndex(target), refusal) << TextToUtf8(target);
  }
  // Every refusal returns before the service is stopped or any shell operation runs.
  ExpectNothingDone();
  ExpectIndexHome();
  EXPECT_FALSE(files().Exists(Backup));
  EXPECT_EQ(files().FileContents(u"D:\\Data\\thesis.doc"), "mine");
  EXPECT_EQ(files().List(u"D:\\Data"), std::vector<String>{u"thesis.doc"});

  // A re-point is refused the same way, also into the folder the index is in.
  MovedTo(RamDisk);
  EXPECT_EQ(MoveSearchIndex(u"D:\\Data"), SearchIndexMoveResult::NotEmpty);
  // A target inside the folder the link names counts as shared, just as a target inside Search
  // does.
  EXPECT_EQ(MoveSearchIndex(RamDisk + u"\\Inside"), SearchIndexMoveResult::SharedFolder);
  ExpectNothingDone();
  EXPECT_EQ(files().LinkTarget(Search), RamDisk);
  ExpectIndexIn(RamDisk);
}

TEST_F(SearchIndexTest, ARoundTripThroughAFolderThatHoldsFilesKeepsEveryFileOfIt) {
  files().PutFile(u"D:\\Data\\thesis.doc", "mine");
  files().PutFile(u"D:\\Data\\Data\\notes.txt", "also mine");
  // Return values are left unchecked: whichever way the two calls go, every file of D:\Data must
  // stay there and none may land in Search.
  MoveSearchIndex(u"D:\\Data");
  MoveSearchIndex(Root);
  ExpectIndexHome();
  EXPECT_EQ(files().FileContents(u"D:\\Data\\thesis.doc"), "mine");
  EXPECT_EQ(files().FileContents(u"D:\\Data\\Data\\notes.txt"), "also mine");
  EXPECT_FALSE(files().Exists(Search + u"\\thesis.doc"));
}

TEST_F(SearchIndexTest, OurOwnRamDiskFolderMayHoldFilesAndAnEmptyFolderMayBeChosen) {
  // A file already in RamDisk does not block the move, unlike the NotEmpty refusals for other
  // folders.
  files().PutFile(RamDisk + u"\\left.over", "from an earlier run");
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::Moved);
  ExpectIndexIn(RamDisk);
  EXPECT_EQ(MoveSearchIndex(Root), SearchIndexMoveResult::Moved);
  files().MakeFolder(u"D:\\Empty");
  // The trailing separator is dropped, so the link target is D:\Empty.
  EXPECT_EQ(MoveSearchIndex(u"D:\\Empty\\"), SearchIndexMoveResult::Moved);
  EXPECT_EQ(files().LinkTarget(Search), u"D:\\Empty");
  ExpectIndexIn(u"D:\\Empty");
}

TEST_F(SearchIndexTest, ARepointToTheFolderTheLinkNamesOnlyRestartsTheService) {
  // Auto Optimization run twice onto the same RAM disk.
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::Moved);
  // Shell operation count after the first move; the next two moves must add none.
  size_t operations = machine_.simShell().Operations().size();
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::Moved);
  // The same folder, in lower case and with a trailing separator, is recognised as the current
  // target.
  EXPECT_EQ(MoveSearchIndex(u"r:\\ztramdiskramdisk\\opti\\searchidx\\"), SearchIndexMoveResult::Moved);
  ExpectIndexIn(RamDisk);
  EXPECT_EQ(files().LinkTarget(Search), RamDisk);
  EXPECT_EQ(machine_.simShell().Operations().size(), operations);
  EXPECT_EQ(CommandLines(), std::vector<String>{MklinkLine(RamDisk)});
  // Three calls, each with one stop and one start, give 3 × 2 = 6 entries, while CommandLines
  // shows only the single mklink from the first call.
  EXPECT_EQ(JournalOf({"ControlService", "StartService"}).size(), 6u);
  ExpectServiceRunning();
}

TEST_F(SearchIndexTest, WhenTheDefaultRootIsElsewhereDefaultMovesTheIndexIntoItsSearchFolder) {
  machine_.storage().AddVolume(u'E', {u"Index"});
  SetDataDirectory(u"DefaultDataDirectory", u"E:\\Index\\Search\\Data\\");
  files().PutFile(u"E:\\Index\\shared.txt", "not the index");
  files().PutFile(u"E:\\Index\\Search\\Data\\stale.edb", "an old index");
  // Passing the default root makes its Search subfolder the target, as the link target below
  // shows. The stale Search\Data makes that subfolder NotEmpty, while shared.txt beside it does
  // not count.
  EXPECT_EQ(MoveSearchIndex(DefaultSearchDataRoot()), SearchIndexMoveResult::NotEmpty);
  ExpectNothingDone();
  files().ShellDelete(u"E:\\Index\\Search");

  EXPECT_EQ(MoveSearchIndex(DefaultSearchDataRoot()), SearchIndexMoveResult::Moved);
  EXPECT_EQ(files().LinkTarget(Search), u"E:\\Index\\Search");
  ExpectIndexIn(u"E:\\Index\\Search");
  EXPECT_EQ(MoveSearchIndex(Root), SearchIndexMoveResult::Moved);
  ExpectIndexHome();
  // Moving home empties E:\Index\Search but leaves the folder itself and the unrelated shared.txt.
  EXPECT_EQ(files().List(u"E:\\Index"), (std::vector<String>{u"Search", u"shared.txt"}));
  EXPECT_EQ(files().FileContents(u"E:\\Index\\shared.txt"), "not the index");
}

TEST_F(SearchIndexTest, AMoveHomeThroughALinkWhoseFolderIsGoneBringsBakBackOrAnEmptySearch) {
  MovedTo(RamDisk);
  machine_.RemoveDrive(u'R');
  // CurrentSearchIndexFolder reads only the link, so it still names RamDisk after drive R is
  // removed.
  EXPECT_EQ(CurrentSearchIndexFolder(), RamDisk);
  EXPECT_EQ(MoveSearchIndex(Root), SearchIndexMoveResult::Moved);
  ExpectIndexHome();
  EXPECT_FALSE(files().Exists(Backup));

  machine_.storage().AddVolume(u'R', {u"RamDisk"});
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::Moved);
  machine_.RemoveDrive(u'R');
  // With Search.bak deleted too there is nothing to bring back, so the move home leaves Search as
  // an empty real folder and still restarts the service.
  files().ShellDelete(Backup);
  EXPECT_EQ(MoveSearchIndex(Root), SearchIndexMoveResult::Moved);
  EXPECT_FALSE(files().LinkTarget(Search));
  EXPECT_TRUE(files().Exists(Search));
  EXPECT_TRUE(files().List(Search).empty());
  ExpectServiceRunning();
}

TEST_F(SearchIndexTest, ARepointThroughALinkWhoseFolderIsGoneStartsFromBak) {
  MovedTo(RamDisk);
  machine_.RemoveDrive(u'R');
  // The link's folder is gone, so the copy into D:\New starts from Search.bak, which is kept.
  EXPECT_EQ(MoveSearchIndex(u"D:\\New"), SearchIndexMoveResult::Moved);
  EXPECT_EQ(files().LinkTarget(Search), u"D:\\New");
  ExpectIndexIn(u"D:\\New");
  ExpectIndexIn(Backup);
}

TEST_F(SearchIndexTest, AStrandedBakWithoutSearchGoesBackBeforeAnyMove) {
  // Search.bak with no Search: CurrentSearchIndexFolder still reports Root, and the move first
  // renames Search.bak back, then does a normal first move that makes a fresh Search.bak.
  files().ShellRename(Search, Backup);
  EXPECT_EQ(CurrentSearchIndexFolder(), Root);
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::Moved);
  EXPECT_EQ(files().LinkTarget(Search), RamDisk);
  ExpectIndexIn(RamDisk);
  ExpectIndexIn(Backup);

  // Only the link is deleted, leaving Search.bak as the one copy, which the move home renames
  // back.
  files().ShellDelete(Search);
  EXPECT_EQ(MoveSearchIndex(Root), SearchIndexMoveResult::Moved);
  ExpectIndexHome();
  EXPECT_FALSE(files().Exists(Backup));
}

TEST_F(SearchIndexTest, AFirstMoveBesideAnOldBakIsRefused) {
  // An existing Search.bak beside a real Search blocks a first move, since the rename of Search
  // would have nowhere to go.
  files().PutFile(Backup + u"\\Data\\old.dat", "older");
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::BackupInTheWay);
  ExpectNothingDone();
  ExpectIndexHome();
  EXPECT_EQ(files().FileContents(Backup + u"\\Data\\old.dat"), "older");
}

TEST_F(SearchIndexTest, AFailedCopyTakesBackOnlyTheFoldersItCreatedAndPutsSearchBack) {
  // The broken link sits inside the index itself, so copying Search.bak to RamDisk fails midway.
  BreakTheIndexCopy(Search);
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::CopyFailed);
  ExpectIndexHome();
  EXPECT_FALSE(files().Exists(Backup));
  // R:\ZtRamdiskRamdisk did not exist before, so the whole chain of folders the copy created is
  // removed.
  EXPECT_FALSE(files().Exists(u"R:\\ZtRamdiskRamdisk"));
  EXPECT_TRUE(CommandLines().empty());
  ExpectServiceRunning();

  // A folder of ours that was there before keeps what it held, also where
  // the copy merged into one of its folders.
  files().PutFile(RamDisk + u"\\notes.txt", "mine");
  // RamDisk and its Data folder now exist with user files, so the rollback must delete only what
  // the copy added, including inside Data where the copy merged.
  files().PutFile(RamDisk + u"\\Data\\user.txt", "also mine");
  EXPECT_EQ(MoveSearchIndex(RamDisk + u"\\"), SearchIndexMoveResult::CopyFailed);
  ExpectIndexHome();
  EXPECT_EQ(files().List(RamDisk), (std::vector<String>{u"Data", u"notes.txt"}));
  EXPECT_EQ(files().List(RamDisk + u"\\Data"), std::vector<String>{u"user.txt"});
  EXPECT_TRUE(CommandLines().empty());
}

TEST_F(SearchIndexTest, AFailedCopyOfARepointKeepsTheOldLink) {
  MovedTo(u"D:\\Old");
  // The break is put in D:\Old, the folder a re-point copies from.
  BreakTheIndexCopy(u"D:\\Old");
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::CopyFailed);
  EXPECT_EQ(files().LinkTarget(Search), u"D:\\Old");
  ExpectIndexIn(u"D:\\Old");
  EXPECT_FALSE(files().Exists(u"R:\\ZtRamdiskRamdisk"));
  ExpectServiceRunning();
}

TEST_F(SearchIndexTest, AMissingLinkAfterAFirstMovePutsTheIndexBackHome) {
  // cmd cannot start, so no link follows the copy: the first move is undone, Search.bak is renamed
  // back and the copied folders are removed.
  machine_.simProcesses().FailToStart(u"cmd", ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::LinkFailed);
  ExpectIndexHome();
  EXPECT_FALSE(files().Exists(Backup));
  EXPECT_FALSE(files().Exists(u"R:\\ZtRamdiskRamdisk"));
  ExpectServiceRunning();
}

TEST_F(SearchIndexTest, AMissingLinkAfterARepointBringsTheIndexHomeAsARealFolder) {
  MovedTo(u"D:\\Old");
  machine_.simProcesses().FailToStart(u"cmd", ERROR_FILE_NOT_FOUND);
  // The index comes home as a real folder rather than back to D:\Old, and D:\Old is emptied.
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::LinkFailed);
  ExpectIndexHome();
  EXPECT_FALSE(files().Exists(Backup));
  EXPECT_TRUE(files().List(u"D:\\Old").empty());
  EXPECT_FALSE(files().Exists(u"R:\\ZtRamdiskRamdisk"));
  ExpectServiceRunning();
}

TEST_F(SearchIndexTest, AMissingLinkTakesBackOnlyWhatTheCopyAddedToOurFolder) {
  // Files placed in RamDisk and its Data folder before the move, to tell them apart from what the
  // copy adds.
  const String keep = RamDisk + u"\\keep.txt", keepInData = RamDisk + u"\\Data\\keep.dat";
  files().PutFile(keep, "there before");
  files().PutFile(keepInData, "there before too");
  machine_.simProcesses().FailToStart(u"cmd", ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::LinkFailed);
  ExpectIndexHome();
  EXPECT_EQ(files().List(RamDisk), (std::vector<String>{u"Data", u"keep.txt"}));
  EXPECT_EQ(files().List(RamDisk + u"\\Data"), std::vector<String>{u"keep.dat"});

  // Same case for a re-point from D:\Old with cmd still failing; the user files in RamDisk must
  // not be carried into Search when the index comes home.
  MovedTo(u"D:\\Old");
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::LinkFailed);
  ExpectIndexHome();
  EXPECT_EQ(files().FileContents(keep), "there before");
  EXPECT_EQ(files().FileContents(keepInData), "there before too");
  EXPECT_EQ(files().List(RamDisk + u"\\Data"), std::vector<String>{u"keep.dat"});
  EXPECT_FALSE(files().Exists(Search + u"\\keep.txt"));
}

TEST_F(SearchIndexTest, ARepointWhoseNewLinkIsNotMadeKeepsTheOldLink) {
  MovedTo(u"D:\\Old");
  // mklink refuses the new folder: its link is gone by the pause after the start.
  bool refused = false;
  // On the first 200 ms sleep the Search link is removed, as if mklink had not made it; refused
  // limits this to once, so the link made again for D:\Old stays.
  machine_.simSystem().OnSleep([this, &refused](std::uint32_t milliseconds) {
    if (milliseconds == 200 && !refused) refused = files().RemoveDirectory(Search) == ERROR_SUCCESS;
  });
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::LinkFailed);
  EXPECT_EQ(files().LinkTarget(Search), u"D:\\Old");
  ExpectIndexIn(u"D:\\Old");
  EXPECT_FALSE(files().Exists(u"R:\\ZtRamdiskRamdisk"));
  // Two mklink starts: first for the new target, then for D:\Old once the new link is found
  // missing.
  EXPECT_EQ(CommandLines(), (std::vector<String>{MklinkLine(RamDisk), MklinkLine(u"D:\\Old")}));
  ExpectServiceRunning();
}

TEST_F(SearchIndexTest, WithoutAUsableDataRootNothingIsTouched) {
  machine_.simRegistry().DeleteKey(HKEY_LOCAL_MACHINE, WindowsSearch, KEY_WOW64_64KEY);
  // With no 64-bit key there is no data root, and even an empty target reports NoDataRoot, so the
  // root is checked before the target.
  EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::NoDataRoot);
  EXPECT_EQ(MoveSearchIndex(u""), SearchIndexMoveResult::NoDataRoot);
  // A root of bare D:, a root in a missing folder, and an unknown variable each count as having no
  // root.
  for (const char16_t* unusable : {u"D:\\Data\\", u"D:\\Missing\\Search\\Data\\", u"%Unknown%\\Search\\Data\\"}) {
    SetDataDirectory(u"DataDirectory", unusable);
    EXPECT_EQ(MoveSearchIndex(RamDisk), SearchIndexMoveResult::NoDataRoot) << TextToUtf8(unusable);
  }
  ExpectIndexIn(Search);
  EXPECT_TRUE(machine_.simShell().Operations().empty());
  // Not even a Sleep is journaled: nothing starts before the root is found.
  EXPECT_TRUE(JournalOf({"ControlService", "StartService", "CreateProcess", "Sleep"}).empty());
}

class SearchIndexHeldFileTest : public SearchIndexTest {
 protected:
  // Something keeps a file of the backup folder open, so it cannot be renamed.
  void HoldAFileInBak() {
    files().PutFile(Backup + u"\\stale.log", "held");
    // Share mode 0 opens the file exclusively, so renaming Search.bak fails while the handle is
    // held.
    files().CreateFile(Backup + u"\\stale.log", GENERIC_READ, 0, OPEN_EXISTING, 0, held_.Receive());
    ASSERT_TRUE(held_.IsValid());
  }
  // Closes the handle through the simulated file system on Reset or when the fixture is destroyed.
  platform::HandleOwner<FileHandle, FileHandle::Invalid> held_{
      [this](FileHandle handle) { files().CloseHandle(handle); }};
};

TEST_F(SearchIndexHeldFileTest, AMoveHomeRetriesTheRenameOnceAfterAPause) {
  MovedTo(RamDisk);
  HoldAFileInBak();
  machine_.simSystem().OnSleep([this](std::uint32_t milliseconds) {
    // Releasing the handle during the 500 ms pause lets the single retried rename succeed.
    if (milliseconds == 500) held_.Reset();
  });
  MoveSearchIndex(Root);
  ExpectIndexHome();
  EXPECT_FALSE(files().Exists(Backup));
}

TEST_F(SearchIndexHeldFileTest, AMoveHomeWhoseRenameKeepsFailingLeavesTheIndexWholeInBak) {
  MovedTo(RamDisk);
  HoldAFileInBak();
  EXPECT_EQ(MoveSearchIndex(Root), SearchIndexMoveResult::RenameFailed);
  ExpectIndexIn(Backup);
  // The link is gone and the rename failed, so Search is absent and the whole index sits in
  // Search.bak; one Sleep 500 proves there was a single retry.
  EXPECT_FALSE(files().Exists(Search));
  EXPECT_EQ(JournalOf({"Sleep 500"}).size(), 1u);
  ExpectServiceRunning();

  // Once the file is free, the next move of any kind puts Search.bak back first.
  held_.Reset();
  // With the file free, even a move home needs only that rename.
  EXPECT_EQ(MoveSearchIndex(Root), SearchIndexMoveResult::Moved);
  ExpectIndexHome();
  EXPECT_FALSE(files().Exists(Backup));
}

}  // namespace

/*
 * Tests for moving the browser's disk cache by putting a directory link where the cache folder
 * was. SetChromeCacheDir renames a plain cache folder to "Cache.bak" and then runs "cmd /c mklink
 * /d" to link the cache path to the target. An existing link is removed and made again. Passing
 * the cache path itself restores the backup, or makes an empty folder when there is none. Every
 * failure puts back the folder or link that was there before. ReadChromeCacheDir reports whether
 * the cache path exists and which folder it leads to, and CommandLines lists what was started so
 * tests can check the exact command.
 */
#include "browser/ChromeCache.h"

#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"
#include "system/LinkTarget.h"

namespace {

const String Cache = u"C:\\Users\\Tunara\\AppData\\Local\\Google\\Chrome\\User Data\\Default\\Cache";
const String Backup = Cache + u".bak";
const String RamDisk = u"R:\\ZtRamdiskRamdisk\\Opti\\Cache\\Chrome";
// Its mklink command line is longer than cmd is ever started with.
const String UnlinkableTarget = u"R:\\" + String(460, u'x');

class ChromeCacheTest : public SimMachineTest {
 protected:
  // Adds a D: volume, so that link targets and folders on D: can exist.
  ChromeCacheTest() { machine_.storage().AddVolume(u'D', {u"Data"}); }

  sim::SimFileSystem& files() { return machine_.simFileSystem(); }
  // Gives the command line of each process start in the order the starts happened.
  std::vector<String> CommandLines() {
    std::vector<String> lines;
    for (const auto& start : machine_.simProcesses().Starts()) lines.push_back(start.commandLine);
    return lines;
  }
};

TEST_F(ChromeCacheTest, APlainCacheIsKeptAsBakAndReplacedByALinkToTheTarget) {
  files().PutFile(Cache + u"\\data_0", "cached");
  // The old contents move under the .bak name, the cache path becomes a link to the RAM-disk
  // folder, and exactly one command is started: cmd.exe named by its full system path.
  EXPECT_TRUE(SetChromeCacheDir(RamDisk));
  EXPECT_EQ(files().FileContents(Backup + u"\\data_0"), "cached");
  EXPECT_EQ(files().LinkTarget(Cache), RamDisk);
  EXPECT_EQ(CommandLines(), std::vector<String>{u"cmd /c mklink /d \"" + Cache + u"\" \"" + RamDisk + u"\""});
  EXPECT_EQ(machine_.simProcesses().Starts()[0].application, u"C:\\Windows\\system32\\cmd.exe");
  ChromeCacheState state = ReadChromeCacheDir();
  EXPECT_TRUE(state.exists);
  EXPECT_EQ(state.folder, RamDisk);
}

TEST_F(ChromeCacheTest, AnExistingLinkIsRemadeAndTheBackupLeftAlone) {
  files().PutFile(Backup + u"\\data_0", "old");
  files().PutFile(u"D:\\A\\data_0", "on D");
  files().MakeDirectoryLink(Cache, u"D:\\A");
  // Re-pointing an existing link removes it and makes it again. The folder it used to lead to and
  // the older backup keep their files, and E:\B does not need to exist.
  EXPECT_TRUE(SetChromeCacheDir(u"E:\\B"));
  EXPECT_EQ(files().LinkTarget(Cache), u"E:\\B");
  EXPECT_EQ(files().FileContents(Backup + u"\\data_0"), "old");
  EXPECT_EQ(files().FileContents(u"D:\\A\\data_0"), "on D");
  // A link to a missing target still counts as an existing folder.
  EXPECT_EQ(ReadChromeCacheDir().folder, u"E:\\B");
}

TEST_F(ChromeCacheTest, WithoutACacheFolderTheLinkIsMadeStraightAway) {
  files().MakeFolder(u"C:\\Users\\Tunara\\AppData\\Local\\Google\\Chrome\\User Data\\Default");
  EXPECT_FALSE(ReadChromeCacheDir().exists);
  // With no cache folder there is nothing to rename, so no backup is made and only the link is
  // created.
  EXPECT_TRUE(SetChromeCacheDir(RamDisk));
  EXPECT_EQ(files().LinkTarget(Cache), RamDisk);
  EXPECT_FALSE(files().Exists(Backup));
}

TEST_F(ChromeCacheTest, RestoringPutsTheBackupBackOrMakesAnEmptyCache) {
  files().PutFile(Backup + u"\\data_0", "old");
  files().MakeDirectoryLink(Cache, RamDisk);
  // Restoring removes the link and renames the backup back to the cache name, so no .bak is left.
  EXPECT_TRUE(SetChromeCacheDir(Cache));
  EXPECT_FALSE(files().LinkTarget(Cache));
  EXPECT_EQ(files().FileContents(Cache + u"\\data_0"), "old");
  EXPECT_FALSE(files().Exists(Backup));
  EXPECT_EQ(ReadChromeCacheDir().folder, Cache);

  files().ShellDelete(Cache);
  files().MakeDirectoryLink(Cache, RamDisk);
  // With no backup the restore leaves an empty plain folder; across the whole test no command is
  // started, because restoring never runs cmd.
  EXPECT_TRUE(SetChromeCacheDir(Cache));
  EXPECT_FALSE(files().LinkTarget(Cache));
  EXPECT_TRUE(files().List(Cache).empty());
  EXPECT_TRUE(ReadChromeCacheDir().exists);
  EXPECT_TRUE(CommandLines().empty());
}

TEST_F(ChromeCacheTest, APlainCacheIsLeftAloneByARestoreAndByAMoveBlockedByAnOldBackup) {
  files().PutFile(Cache + u"\\data_0", "current");
  files().PutFile(Backup + u"\\data_0", "older");
  // A plain cache needs no restore, so this returns true. The move then returns false, because
  // renaming the cache would overwrite the older backup; neither folder changes and nothing is
  // started.
  EXPECT_TRUE(SetChromeCacheDir(Cache));
  EXPECT_FALSE(SetChromeCacheDir(RamDisk));
  EXPECT_EQ(files().FileContents(Cache + u"\\data_0"), "current");
  EXPECT_EQ(files().FileContents(Backup + u"\\data_0"), "older");
  EXPECT_TRUE(CommandLines().empty());
  EXPECT_EQ(ReadChromeCacheDir().folder, Cache);
}

TEST_F(ChromeCacheTest, AFailedLinkPutsTheCacheFolderBackUnderItsOwnName) {
  files().PutFile(Cache + u"\\data_0", "cached");
  machine_.simProcesses().FailToStart(u"cmd", ERROR_ACCESS_DENIED);
  // When cmd cannot start, the cache folder is renamed back from .bak, so the cache ends up plain
  // under its own name with no backup left.
  EXPECT_FALSE(SetChromeCacheDir(RamDisk));
  EXPECT_EQ(files().FileContents(Cache + u"\\data_0"), "cached");
  EXPECT_FALSE(files().LinkTarget(Cache));
  EXPECT_FALSE(files().Exists(Backup));
  EXPECT_EQ(ReadChromeCacheDir().folder, Cache);

  files().ShellDelete(Cache);
  // With no cache folder and cmd refused, the call fails and leaves nothing at the cache path.
  EXPECT_FALSE(SetChromeCacheDir(RamDisk));
  EXPECT_FALSE(files().Exists(Cache));
}

TEST_F(ChromeCacheTest, AFailedRepointRemakesTheLinkToTheOldTarget) {
  files().PutFile(Backup + u"\\data_0", "old");
  files().PutFile(u"D:\\A\\data_0", "on D");
  files().MakeDirectoryLink(Cache, u"D:\\A");
  // The 460-character target makes the mklink command line too long to run, so the link is made
  // again to D:\A and the files on both sides stay the same.
  EXPECT_FALSE(SetChromeCacheDir(UnlinkableTarget));
  EXPECT_EQ(files().LinkTarget(Cache), u"D:\\A");
  EXPECT_EQ(files().FileContents(Cache + u"\\data_0"), "on D");
  EXPECT_EQ(files().FileContents(Backup + u"\\data_0"), "old");
  EXPECT_EQ(ReadChromeCacheDir().folder, u"D:\\A");

  // With cmd refused altogether the old link cannot come back either; what
  // it pointed to, and the backup, stay whole.
  machine_.simProcesses().FailToStart(u"cmd", ERROR_ACCESS_DENIED);
  EXPECT_FALSE(SetChromeCacheDir(RamDisk));
  EXPECT_EQ(files().FileContents(u"D:\\A\\data_0"), "on D");
  EXPECT_EQ(files().FileContents(Backup + u"\\data_0"), "old");
}

TEST_F(ChromeCacheTest, ATargetNameCmdWouldExpandMakesNoLink) {
  files().PutFile(Cache + u"\\data_0", "cached");
  // A target containing %USERNAME% would be expanded by cmd, so no command is started and no link
  // made; the return value is not checked here.
  SetChromeCacheDir(u"R:\\%USERNAME%\\Cache");
  EXPECT_TRUE(CommandLines().empty());
  EXPECT_FALSE(files().LinkTarget(Cache));
}

TEST_F(ChromeCacheTest, TheLinkTargetComesFromTheReparseRecordsPrintName) {
  files().MakeFolder(u"C:\\Plain");
  files().MakeDirectoryLink(u"C:\\Link", u"R:\\Target");
  // Longer than the reply buffer holds whole: the print name still fits.
  String longTarget = u"R:\\" + String(700, u'x');
  files().MakeDirectoryLink(u"C:\\LongLink", longTarget);
  EXPECT_EQ(ReadLinkTarget(u"C:\\Link"), u"R:\\Target");
  EXPECT_EQ(ReadLinkTarget(u"C:\\LongLink"), longTarget);
  // A plain folder and a missing path both give an empty string, and zero open handles afterwards
  // shows that each probe closed its handle.
  EXPECT_EQ(ReadLinkTarget(u"C:\\Plain"), u"");
  EXPECT_EQ(ReadLinkTarget(u"C:\\Missing"), u"");
  EXPECT_EQ(files().OpenHandleCount(), 0u);
}

}  // namespace

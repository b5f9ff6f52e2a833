// The shell's copy, delete and rename as the program runs them (no
// questions, silent creation of destination folders), and opening files,
// against the simulation natively and against Wine's shell.
#include "contract/MachineContractFixture.h"
#include "system/ShellFiles.h"

namespace {

class ShellContract : public MachineContractFixture {
 protected:
  // Source\a.txt, Source\Sub\b.txt
  void MakeSource() {
    MakeFolder(At(u"Source"));
    MakeFolder(At(u"Source\\Sub"));
    Write(At(u"Source\\a.txt"), "a");
    Write(At(u"Source\\Sub\\b.txt"), "b");
  }
};

TEST_F(ShellContract, CopyingAFoldersContentsCreatesTheMissingDestinationFolders) {
  MakeSource();
  EXPECT_EQ(ShellCopyFiles(At(u"Source\\*.*"), At(u"New\\Deeper")), 0);
  EXPECT_EQ(Read(At(u"New\\Deeper\\a.txt")), "a");
  EXPECT_EQ(Read(At(u"New\\Deeper\\Sub\\b.txt")), "b");
  EXPECT_EQ(Read(At(u"Source\\a.txt")), "a");
}

TEST_F(ShellContract, CopyingMergesIntoAnExistingFolderAndReplacesFilesWithoutAsking) {
  MakeSource();
  MakeFolder(At(u"Backup"));
  Write(At(u"Backup\\a.txt"), "old a");
  Write(At(u"Backup\\kept.txt"), "kept");
  EXPECT_EQ(ShellCopyFiles(At(u"Source\\*.*"), At(u"Backup")), 0);
  EXPECT_EQ(Read(At(u"Backup\\a.txt")), "a");
  EXPECT_EQ(Read(At(u"Backup\\kept.txt")), "kept");
  EXPECT_EQ(Read(At(u"Backup\\Sub\\b.txt")), "b");
}

TEST_F(ShellContract, DeletingAFoldersContentsKeepsTheFolderAndDeletingTheFolderRemovesAll) {
  MakeSource();
  EXPECT_EQ(ShellDeleteFiles(At(u"Source\\*.*")), 0);
  EXPECT_TRUE(Exists(At(u"Source")));
  EXPECT_FALSE(Exists(At(u"Source\\a.txt")));
  EXPECT_FALSE(Exists(At(u"Source\\Sub")));

  Write(At(u"Source\\c.txt"), "c");
  EXPECT_EQ(ShellDeleteFiles(At(u"Source")), 0);
  EXPECT_FALSE(Exists(At(u"Source")));
}

TEST_F(ShellContract, RenamingMovesAFolderUnlessTheNameIsTaken) {
  MakeSource();
  EXPECT_EQ(ShellRenameFile(At(u"Source"), At(u"Renamed")), 0);
  EXPECT_EQ(Read(At(u"Renamed\\Sub\\b.txt")), "b");
  EXPECT_FALSE(Exists(At(u"Source")));

  MakeFolder(At(u"Taken"));
  EXPECT_NE(ShellRenameFile(At(u"Renamed"), At(u"Taken")), 0);
  EXPECT_TRUE(Exists(At(u"Renamed\\a.txt")));
}

TEST_F(ShellContract, OperationsOnMissingSourcesFail) {
  EXPECT_NE(ShellDeleteFiles(At(u"Nothing")), 0);
  EXPECT_NE(ShellCopyFiles(At(u"Nothing"), At(u"Anywhere")), 0);
  EXPECT_NE(ShellRenameFile(At(u"Nothing"), At(u"Other")), 0);
  EXPECT_FALSE(Exists(At(u"Anywhere")));
}

TEST_F(ShellContract, CopyingFromAWildcardInAMissingFolderFails) {
  std::string why;
  if (!target_->ShellFailsOnMissingWildcardFolders(why)) GTEST_SKIP() << why;
  EXPECT_NE(ShellCopyFiles(At(u"Nothing\\*.*"), At(u"Anywhere")), 0);
}

TEST_F(ShellContract, WorkingThroughALinkReachesTheDataAndDeletingTheLinkSparesIt) {
  MakeSource();
  std::string why;
  if (!target_->MakeDirectoryLink(At(u"Search"), At(u"Source"), why)) GTEST_SKIP() << why;
  EXPECT_EQ(ShellCopyFiles(At(u"Search\\*.*"), At(u"Search.bak")), 0);
  EXPECT_EQ(Read(At(u"Search.bak\\Sub\\b.txt")), "b");
  EXPECT_EQ(ShellDeleteFiles(At(u"Search")), 0);
  EXPECT_FALSE(Exists(At(u"Search")));
  EXPECT_EQ(Read(At(u"Source\\a.txt")), "a");
}

// Opening a document would start whatever viewer the machine has, on
// screen, and leave it running; so the shell is held only to a file that is
// not there and to a program that ends at once, without a window.
TEST_F(ShellContract, OpeningAMissingFileFailsAsAFileNotFound) {
  MakeFolder(At(u"Guides"));
  EXPECT_EQ(machine().shell().ShellExecuteW(HWnd::Null, u"open", At(u"Guides\\Missing.html"), u"", u"",
                                            SW_SHOWNORMAL),
            SE_ERR_FNF);
}

TEST_F(ShellContract, OpeningAProgramStartsIt) {
  String commandProcessor = machine().system().GetSystemDirectory() + u"\\cmd.exe";
  EXPECT_GT(machine().shell().ShellExecuteW(HWnd::Null, u"open", commandProcessor, u"/c exit 0", u"", SW_HIDE), 32);
}

}  // namespace

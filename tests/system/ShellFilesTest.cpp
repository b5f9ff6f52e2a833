/*
 * Tests the shell file helpers, which hand copy, rename and delete requests to the shell file
 * operation with the same quiet flags and progress title. A delete carries no destination. Each
 * helper refuses paths over 258 characters itself and otherwise returns the shell's result
 * unchanged. Tests also cover IsReparsePoint, which treats links and missing paths alike.
 */
#include "system/ShellFiles.h"

#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"
#include "system/ReparsePoint.h"

namespace {

using ShellFilesTest = SimMachineTest;

TEST_F(ShellFilesTest, EachFormPassesItsOperationQuietFlagsAndTitleAndDeletionHasNoDestination) {
  sim::SimFileSystem& files = machine_.simFileSystem();
  files.PutFile(u"C:\\Data\\Search\\index.edb", "index");
  // Copying fails with ERROR_PATH_NOT_FOUND while drive R is absent, yet the attempt is still
  // recorded, which is why four operations appear below.
  EXPECT_EQ(ShellCopyFiles(u"C:\\Data\\Search\\*.*", u"R:\\Opti\\Search"), ERROR_PATH_NOT_FOUND);
  machine_.storage().AddVolume(u'R', {});
  EXPECT_EQ(ShellCopyFiles(u"C:\\Data\\Search\\*.*", u"R:\\Opti\\Search"), 0);
  EXPECT_EQ(ShellRenameFile(u"C:\\Data\\Search", u"C:\\Data\\Search.bak"), 0);
  EXPECT_EQ(ShellDeleteFiles(u"C:\\Data\\Search.bak"), 0);

  const auto& operations = machine_.simShell().Operations();
  ASSERT_EQ(operations.size(), 4u);
  const std::uint32_t functions[] = {FO_COPY, FO_COPY, FO_RENAME, FO_DELETE};
  for (size_t i = 0; i < operations.size(); ++i) {
    EXPECT_EQ(operations[i].function, functions[i]);
    EXPECT_EQ(operations[i].flags, 0x310);
    EXPECT_EQ(operations[i].progressTitle, u"Vexa SSD Brisko");
    // Each call passes exactly one source path.
    EXPECT_EQ(operations[i].from.size(), 1u);
  }
  EXPECT_EQ(operations[2].to, std::vector<String>{u"C:\\Data\\Search.bak"});
  EXPECT_FALSE(operations[3].to.has_value());
  EXPECT_EQ(files.FileContents(u"R:\\Opti\\Search\\index.edb"), "index");
  EXPECT_FALSE(files.Exists(u"C:\\Data\\Search.bak"));
}

TEST_F(ShellFilesTest, PathsLongerThan258CharactersAreRefusedWithoutCallingTheShell) {
  String folder = u"C:\\" + String(255, u'f');  // 258 characters
  machine_.simFileSystem().MakeFolder(folder);
  // 258 characters pass and 259 fail in either argument without reaching the shell, so only the
  // first delete is recorded.
  EXPECT_EQ(ShellDeleteFiles(folder), 0);
  EXPECT_NE(ShellDeleteFiles(folder + u"x"), 0);
  EXPECT_NE(ShellCopyFiles(u"C:\\a", folder + u"x"), 0);
  EXPECT_NE(ShellRenameFile(folder + u"x", u"C:\\b"), 0);
  EXPECT_EQ(machine_.simShell().Operations().size(), 1u);
}

TEST_F(ShellFilesTest, AFailingShellResultIsPassedOnUnchanged) {
  machine_.simShell().FailFileOperations(0x7C);
  // The shell's own failure code is returned as it is.
  EXPECT_EQ(ShellCopyFiles(u"C:\\a\\*.*", u"C:\\b"), 0x7C);
}

TEST_F(ShellFilesTest, LinksAndMissingPathsCountAsReparsePointsButFoldersAndFilesDoNot) {
  sim::SimFileSystem& files = machine_.simFileSystem();
  files.PutFile(u"C:\\Data\\file.txt", "x");
  // The link points to a target that does not exist.
  files.MakeDirectoryLink(u"C:\\Data\\Link", u"R:\\Gone");
  EXPECT_TRUE(IsReparsePoint(u"C:\\Data\\Link"));
  // A path that does not exist also counts as a reparse point.
  EXPECT_TRUE(IsReparsePoint(u"C:\\Data\\Missing"));
  EXPECT_FALSE(IsReparsePoint(u"C:\\Data"));
  EXPECT_FALSE(IsReparsePoint(u"C:\\Data\\file.txt"));
}

}  // namespace

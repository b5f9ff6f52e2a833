// File-system behaviour the program relies on, run against the simulated
// file system natively and against Wine's under the Win32 adapter.
#include <map>

#include "contract/MachineContractFixture.h"

namespace {

using FileSystemContract = MachineContractFixture;
using FileOwner = platform::HandleOwner<FileHandle, FileHandle::Invalid>;

// Files live on the drives of the volumes' drive table, and nowhere else.
class DriveTableContract : public MachineContractFixture {
 protected:
  platform::Volumes& volumes() { return machine().volumes(); }
  // Bit 0 of the mask stands for A: C is bit 2, so a mask of 4 holds C and nothing else.
  static bool IsIn(std::uint32_t drives, char16_t letter) { return (drives >> (letter - u'A')) & 1; }
  static String Root(char16_t letter) { return String{letter, u':', u'\\'}; }

  // Where a missing drive is reported otherwise than on Windows, only the
  // failure is held to.
  void ExpectMissingPath(long status, const String& path) {
    std::string why;
    // When the target reports a missing drive as a missing path, exactly ERROR_PATH_NOT_FOUND is
    // required; otherwise any failure passes, and the target's reason is printed with the path.
    if (target_->ReportsMissingDrivesAsMissingPaths(why)) {
      EXPECT_EQ(status, ERROR_PATH_NOT_FOUND) << TextToUtf8(path);
    } else {
      EXPECT_NE(status, ERROR_SUCCESS) << TextToUtf8(path) << ": " << why;
    }
  }
};

// C must be in the table, and the root of each fixed drive must report directory attributes.
TEST_F(DriveTableContract, EveryFixedDriveOfTheTableHasARootFolder) {
  std::uint32_t drives = volumes().GetLogicalDrives();
  ASSERT_TRUE(IsIn(drives, u'C'));
  for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
    // A removable or optical drive may hold no medium.
    if (!IsIn(drives, letter) || volumes().GetDriveTypeW(Root(letter)) != DRIVE_FIXED) continue;
    std::uint32_t attributes = files().GetFileAttributes(Root(letter));
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << TextToUtf8(Root(letter));
    EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u) << TextToUtf8(Root(letter));
  }
}

TEST_F(DriveTableContract, ALetterOutsideTheTableHoldsNothingAndMakingAFolderThereMakesNoDrive) {
  // For each letter outside the table, the root has no attributes and making a folder or a file
  // there fails. The drive table is compared again at the end, so a failed attempt never adds a
  // drive.
  std::uint32_t drives = volumes().GetLogicalDrives();
  FileOwner file([this](FileHandle h) { files().CloseHandle(h); });
  for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
    if (IsIn(drives, letter)) continue;
    String root = Root(letter);
    EXPECT_EQ(files().GetFileAttributes(root), INVALID_FILE_ATTRIBUTES) << TextToUtf8(root);
    ExpectMissingPath(files().CreateDirectory(root + u"Tunara"), root);
    ExpectMissingPath(files().CreateFile(root + u"Tunara.txt", GENERIC_WRITE, 0, CREATE_ALWAYS, 0, file.Receive()),
                      root);
    // The same owner receives the handle on each pass, and a failed create leaves it invalid.
    EXPECT_FALSE(file.IsValid());
  }
  EXPECT_EQ(volumes().GetLogicalDrives(), drives);
}

// CREATE_ALWAYS on a new file returns ERROR_SUCCESS. On an existing file it returns
// ERROR_ALREADY_EXISTS together with a valid handle and truncates the contents; CREATE_NEW on an
// existing file fails without a handle.
TEST_F(FileSystemContract, CreateAlwaysTruncatesAndTellsThatTheFileExisted) {
  String path = At(u"file.txt");
  FileOwner file([this](FileHandle h) { files().CloseHandle(h); });
  EXPECT_EQ(files().CreateFile(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, file.Receive()),
            ERROR_SUCCESS);
  ASSERT_TRUE(file.IsValid());
  // The handle was opened with no sharing, so it is closed before the fixture writes the file.
  file.Reset();
  Write(path, "some contents");
  EXPECT_EQ(Read(path), "some contents");

  EXPECT_EQ(files().CreateFile(path, GENERIC_WRITE, FILE_SHARE_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                               file.Receive()),
            ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(file.IsValid());
  file.Reset();
  EXPECT_EQ(Read(path), "");

  EXPECT_EQ(files().CreateFile(path, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, file.Receive()),
            ERROR_FILE_EXISTS);
  EXPECT_FALSE(file.IsValid());
}

TEST_F(FileSystemContract, OpeningWhatIsNotThereFailsWithoutCreatingIt) {
  FileOwner file([this](FileHandle h) { files().CloseHandle(h); });
  EXPECT_EQ(files().CreateFile(At(u"missing.txt"), GENERIC_READ, 0, OPEN_EXISTING, 0, file.Receive()),
            ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(file.IsValid());
  // A missing parent gives ERROR_PATH_NOT_FOUND, and the checks below show that neither the file
  // nor any part of the path was created.
  EXPECT_EQ(files().CreateFile(At(u"no\\such\\folder.txt"), GENERIC_WRITE, 0, CREATE_ALWAYS, 0, file.Receive()),
            ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(Exists(At(u"missing.txt")));
  EXPECT_FALSE(Exists(At(u"no")));
}

TEST_F(FileSystemContract, AttributesTellFilesFromFoldersAndNamesIgnoreCase) {
  MakeFolder(At(u"Folder"));
  Write(At(u"Folder\\Data.bin"), "x");
  // Names match whatever their case, a trailing backslash is accepted on a folder, and a plain
  // file has none of the directory, reparse-point or read-only bits.
  EXPECT_EQ(files().GetFileAttributes(At(u"FOLDER")) & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
            FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(files().GetFileAttributes(At(u"folder\\")) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  std::uint32_t file = files().GetFileAttributes(At(u"folder\\DATA.BIN"));
  ASSERT_NE(file, INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(file & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY), 0u);
  EXPECT_EQ(Read(At(u"FOLDER\\data.BIN")), "x");
  EXPECT_EQ(files().GetFileAttributes(At(u"nothing")), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileSystemContract, AReadOnlyFileRefusesWritingAndDeletionUntilItsAttributesAreCleared) {
  std::string why;
  // Targets that do not enforce read-only files skip this test with their reason.
  if (!target_->EnforcesReadOnlyFiles(why)) GTEST_SKIP() << why;
  String path = At(u"locked.flag");
  Write(path, "keep");
  ASSERT_EQ(files().SetFileAttributes(path, FILE_ATTRIBUTE_READONLY), ERROR_SUCCESS);
  EXPECT_EQ(files().GetFileAttributes(path) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);

  FileOwner file([this](FileHandle h) { files().CloseHandle(h); });
  // With the read-only attribute set, both overwriting and deleting give ERROR_ACCESS_DENIED and
  // the contents stay; once the attribute is cleared the delete works, and a second delete finds
  // nothing.
  EXPECT_EQ(files().CreateFile(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, file.Receive()),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(files().DeleteFile(path), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Read(path), "keep");

  ASSERT_EQ(files().SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL), ERROR_SUCCESS);
  EXPECT_EQ(files().DeleteFile(path), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(files().DeleteFile(path), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileSystemContract, MoveFileNeverReplacesAnExistingDestination) {
  MakeFolder(At(u"Cache"));
  Write(At(u"Cache\\entry"), "cached");
  MakeFolder(At(u"Cache.bak"));
  // A plain move refuses an existing destination for folders and files alike, and the destination
  // keeps its contents.
  EXPECT_EQ(files().MoveFile(At(u"Cache"), At(u"Cache.bak")), ERROR_ALREADY_EXISTS);
  Write(At(u"a.txt"), "a");
  Write(At(u"b.txt"), "b");
  EXPECT_EQ(files().MoveFile(At(u"a.txt"), At(u"b.txt")), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(Read(At(u"b.txt")), "b");

  // Once the empty Cache.bak is removed, the folder moves under that name with its files, and
  // moving the now-missing source gives ERROR_FILE_NOT_FOUND.
  ASSERT_EQ(files().RemoveDirectory(At(u"Cache.bak")), ERROR_SUCCESS);
  EXPECT_EQ(files().MoveFile(At(u"Cache"), At(u"Cache.bak")), ERROR_SUCCESS);
  EXPECT_EQ(Read(At(u"Cache.bak\\entry")), "cached");
  EXPECT_FALSE(Exists(At(u"Cache")));
  EXPECT_EQ(files().MoveFile(At(u"Cache"), At(u"Elsewhere")), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileSystemContract, FoldersAreMadeOneLevelAtATimeAndRemovedOnlyWhenEmpty) {
  // CreateDirectory makes one level only, so a missing parent gives ERROR_PATH_NOT_FOUND. An
  // existing name in other letter case gives ERROR_ALREADY_EXISTS, a folder with contents cannot
  // be removed, and removing a folder twice gives ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(files().CreateDirectory(At(u"One\\Two")), ERROR_PATH_NOT_FOUND);
  MakeFolder(At(u"One"));
  EXPECT_EQ(files().CreateDirectory(At(u"one")), ERROR_ALREADY_EXISTS);
  MakeFolder(At(u"One\\Two"));
  EXPECT_EQ(files().RemoveDirectory(At(u"One")), ERROR_DIR_NOT_EMPTY);
  EXPECT_EQ(files().RemoveDirectory(At(u"One\\Two")), ERROR_SUCCESS);
  EXPECT_EQ(files().RemoveDirectory(At(u"One")), ERROR_SUCCESS);
  EXPECT_EQ(files().RemoveDirectory(At(u"One")), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileSystemContract, AnOpenFileCannotBeDeletedOrMovedAway) {
  String path = At(u"busy.dat");
  Write(path, "busy");
  FileOwner file([this](FileHandle h) { files().CloseHandle(h); });
  // The file is open with FILE_SHARE_READ only, so both delete and move give
  // ERROR_SHARING_VIOLATION until the handle is closed.
  files().CreateFile(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, file.Receive());
  ASSERT_TRUE(file.IsValid());
  EXPECT_EQ(files().DeleteFile(path), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(files().MoveFile(path, At(u"moved.dat")), ERROR_SHARING_VIOLATION);
  file.Reset();
  EXPECT_EQ(files().DeleteFile(path), ERROR_SUCCESS);
}

TEST_F(FileSystemContract, ADirectoryLinkIsAReparsePointThatLeadsToItsTarget) {
  MakeFolder(At(u"Target"));
  Write(At(u"Target\\index.dat"), "index");
  std::string why;
  if (!target_->MakeDirectoryLink(At(u"Link"), At(u"Target"), why)) GTEST_SKIP() << why;

  // Asked for by its lower-case name, the link shows both the directory and reparse-point bits,
  // and reads and writes through it reach the target's files.
  std::uint32_t attributes = files().GetFileAttributes(At(u"link"));
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_EQ(Read(At(u"Link\\index.dat")), "index");
  Write(At(u"Link\\new.dat"), "new");
  EXPECT_EQ(Read(At(u"Target\\new.dat")), "new");

  // Removing the link leaves the target and its files alone.
  EXPECT_EQ(files().RemoveDirectory(At(u"Link")), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(At(u"Link")));
  EXPECT_EQ(Read(At(u"Target\\index.dat")), "index");
}

TEST_F(FileSystemContract, ALinkToAMissingTargetStillCountsAsAFolder) {
  std::string why;
  if (!target_->MakeDirectoryLink(At(u"Dangling"), At(u"Gone"), why)) GTEST_SKIP() << why;
  // A link whose target is missing still shows as a folder and a reparse point, holds nothing
  // beneath it, and can be removed.
  ASSERT_NE(files().GetFileAttributes(At(u"Dangling")), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(files().GetFileAttributes(At(u"Dangling")) & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_FALSE(Exists(At(u"Dangling\\anything")));
  EXPECT_EQ(files().RemoveDirectory(At(u"Dangling")), ERROR_SUCCESS);
}

}  // namespace

namespace {

using FindOwner = platform::HandleOwner<FindHandle, FindHandle::Invalid>;

TEST_F(FileSystemContract, ListingAFolderGivesItsEntriesWithDotsAndMissingOnesFail) {
  MakeFolder(At(u"List"));
  MakeFolder(At(u"List\\Sub"));
  Write(At(u"List\\b.txt"), "b");
  Write(At(u"List\\A.dat"), "a");

  FindOwner search([this](FindHandle h) { files().FindClose(h); });
  platform::FindData found;
  // The "*" pattern lists "." and ".." as well as the entries. The map is keyed by name, so the
  // order in which the entries come does not matter.
  ASSERT_EQ(files().FindFirstFile(At(u"List\\*"), search.Receive(), found), ERROR_SUCCESS);
  std::map<String, bool> listed;  // name: is a folder
  long status = ERROR_SUCCESS;
  // The first entry comes from FindFirstFile, and each later one from FindNextFile until it
  // returns something other than success.
  for (; status == ERROR_SUCCESS; status = files().FindNextFile(search.Get(), found)) {
    listed[found.fileName] = (found.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
  EXPECT_EQ(status, ERROR_NO_MORE_FILES);
  EXPECT_EQ(listed, (std::map<String, bool>{{u".", true}, {u"..", true}, {u"A.dat", false}, {u"Sub", true},
                                            {u"b.txt", false}}));

  // A pattern that matches nothing gives ERROR_FILE_NOT_FOUND, and a missing folder gives
  // ERROR_PATH_NOT_FOUND; neither leaves a valid search handle.
  EXPECT_EQ(files().FindFirstFile(At(u"List\\*.none"), search.Receive(), found), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(search.IsValid());
  EXPECT_EQ(files().FindFirstFile(At(u"Missing\\*"), search.Receive(), found), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(search.IsValid());
}

}  // namespace

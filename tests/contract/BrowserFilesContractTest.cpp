// The file calls the browser cache moves rely on: replacing a preference file
// in one step, and reading a directory link's reparse record.
#include "contract/MachineContractFixture.h"
#include "system/LinkTarget.h"

namespace {

using BrowserFilesContract = MachineContractFixture;
using FileOwner = platform::HandleOwner<FileHandle, FileHandle::Invalid>;

// MOVEFILE_WRITE_THROUGH makes the move return only once it has reached the disk, and
// MOVEFILE_REPLACE_EXISTING lets it overwrite the old file.
constexpr std::uint32_t ReplaceFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

TEST_F(BrowserFilesContract, AReplacingMoveSwapsInTheNewFileAndAPlainMoveRefuses) {
  Write(At(u"prefs.js"), "old");
  Write(At(u"prefs.js.new"), "new");
  // Without the replace flag an existing destination gives ERROR_ALREADY_EXISTS, and both files
  // stay.
  EXPECT_EQ(files().MoveFileEx(At(u"prefs.js.new"), At(u"prefs.js"), 0), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(files().MoveFileEx(At(u"prefs.js.new"), At(u"prefs.js"), ReplaceFlags), ERROR_SUCCESS);
  EXPECT_EQ(Read(At(u"prefs.js")), "new");
  EXPECT_FALSE(Exists(At(u"prefs.js.new")));
  Write(At(u"other.js"), "other");
  // The same flags also work when the destination does not exist yet.
  EXPECT_EQ(files().MoveFileEx(At(u"other.js"), At(u"fresh.js"), ReplaceFlags), ERROR_SUCCESS);
  EXPECT_EQ(Read(At(u"fresh.js")), "other");
}

TEST_F(BrowserFilesContract, AFileHeldOpenIsNotReplaced) {
  Write(At(u"prefs.js"), "old");
  Write(At(u"prefs.js.new"), "new");
  FileOwner held([this](FileHandle h) { files().CloseHandle(h); });
  files().CreateFile(At(u"prefs.js"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, held.Receive());
  ASSERT_TRUE(held.IsValid());
  // prefs.js is open with FILE_SHARE_READ only, so the replacing move fails, and after the handle
  // closes the old contents are still there.
  EXPECT_NE(files().MoveFileEx(At(u"prefs.js.new"), At(u"prefs.js"), ReplaceFlags), ERROR_SUCCESS);
  held.Reset();
  EXPECT_EQ(Read(At(u"prefs.js")), "old");
}

TEST_F(BrowserFilesContract, ADirectoryLinksRecordNamesItsTargetAtTheStartOfThePathBuffer) {
  String target = At(u"Target");
  MakeFolder(target);
  std::string why;
  // Targets that cannot make directory links skip the test with the reason they give.
  if (!target_->MakeDirectoryLink(At(u"Link"), target, why)) GTEST_SKIP() << why;
  FileOwner link([this](FileHandle h) { files().CloseHandle(h); });
  // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened, and FILE_FLAG_OPEN_REPARSE_POINT opens the
  // link itself instead of the folder it leads to.
  files().CreateFile(At(u"Link"), GENERIC_READ, 0, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, link.Receive());
  ASSERT_TRUE(link.IsValid());
  std::uint8_t reply[2048] = {};
  std::uint32_t returned = 0;
  ASSERT_EQ(files().DeviceIoControl(link.Get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, reply, sizeof reply, returned),
            ERROR_SUCCESS);
  // The record's first four bytes are its reparse tag, little-endian; a directory link made this
  // way carries the symbolic-link tag.
  EXPECT_EQ(reply[0] | reply[1] << 8 | reply[2] << 16 | static_cast<std::uint32_t>(reply[3]) << 24,
            IO_REPARSE_TAG_SYMLINK);
  // Bytes 14 and 15 hold the print name's length in bytes, little-endian, at two bytes per UTF-16
  // unit. A 20-character target, for example, gives 40.
  EXPECT_EQ(reply[14] | reply[15] << 8, static_cast<int>(target.size() * 2));
  // The handle was opened with no sharing, so it is closed before ReadLinkTarget opens the link
  // again.
  link.Reset();
  EXPECT_EQ(ReadLinkTarget(At(u"Link")), target);
}

TEST_F(BrowserFilesContract, AFolderWithoutReparseDataHasNoLinkTarget) {
  MakeFolder(At(u"Plain"));
  FileOwner folder([this](FileHandle h) { files().CloseHandle(h); });
  files().CreateFile(At(u"Plain"), GENERIC_READ, 0, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, folder.Receive());
  ASSERT_TRUE(folder.IsValid());
  std::uint8_t reply[2048] = {};
  std::uint32_t returned = 0;
  // A plain folder has no reparse record, so the request fails; ReadLinkTarget gives an empty
  // string for it and for a missing path alike.
  EXPECT_NE(files().DeviceIoControl(folder.Get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, reply, sizeof reply, returned),
            ERROR_SUCCESS);
  folder.Reset();
  EXPECT_EQ(ReadLinkTarget(At(u"Plain")), u"");
  EXPECT_EQ(ReadLinkTarget(At(u"Missing")), u"");
}

}  // namespace

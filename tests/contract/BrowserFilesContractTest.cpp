// What the browser cache moves rely on in the file system: replacing a
// preference file in one step.
#include "contract/MachineContractFixture.h"

namespace {

using BrowserFilesContract = MachineContractFixture;
using FileOwner = platform::HandleOwner<FileHandle, FileHandle::Invalid>;

constexpr std::uint32_t ReplaceFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

TEST_F(BrowserFilesContract, AReplacingMoveSwapsInTheNewFileAndAPlainMoveRefuses) {
  Write(At(u"prefs.js"), "old");
  Write(At(u"prefs.js.new"), "new");
  EXPECT_EQ(files().MoveFileEx(At(u"prefs.js.new"), At(u"prefs.js"), 0), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(files().MoveFileEx(At(u"prefs.js.new"), At(u"prefs.js"), ReplaceFlags), ERROR_SUCCESS);
  EXPECT_EQ(Read(At(u"prefs.js")), "new");
  EXPECT_FALSE(Exists(At(u"prefs.js.new")));
  Write(At(u"other.js"), "other");
  EXPECT_EQ(files().MoveFileEx(At(u"other.js"), At(u"fresh.js"), ReplaceFlags), ERROR_SUCCESS);
  EXPECT_EQ(Read(At(u"fresh.js")), "other");
}

TEST_F(BrowserFilesContract, AFileHeldOpenIsNotReplaced) {
  Write(At(u"prefs.js"), "old");
  Write(At(u"prefs.js.new"), "new");
  FileOwner held([this](FileHandle h) { files().CloseHandle(h); });
  files().CreateFile(At(u"prefs.js"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, held.Receive());
  ASSERT_TRUE(held.IsValid());
  EXPECT_NE(files().MoveFileEx(At(u"prefs.js.new"), At(u"prefs.js"), ReplaceFlags), ERROR_SUCCESS);
  held.Reset();
  EXPECT_EQ(Read(At(u"prefs.js")), "old");
}

}  // namespace

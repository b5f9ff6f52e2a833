// The page-file value and the search-index move against Wine's registry, its
// shell and its cmd, through the Win32 adapters. The index lives in a folder
// of the test's own below the temporary folder.
#include "platform/win32/NativeWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/StringList.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Machine.h"
#include "tuning/PageFiles.h"
#include "tuning/SearchIndex.h"

namespace {

namespace fs = std::filesystem;

// Subkeys below HKEY_LOCAL_MACHINE that hold the page-file list and the search index's data
// folder.
const wchar_t MemoryManagement[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
const wchar_t WindowsSearch[] = L"SOFTWARE\\Microsoft\\Windows Search";

// If the file cannot be opened, the stream yields nothing and the result is an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Parent folders are made first; the temporary stream is flushed and closed at the end of the
// statement.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

bool IsLink(const fs::path& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so it must be ruled out first or a missing path
  // would look like a reparse point.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Saves a registry value and puts it back (or removes it) when the test ends.
class SavedValue {
 public:
  // The key is created if missing so that the destructor can always reopen it. The first query,
  // with no buffer, only learns the size; a missing value leaves the size 0 and existed_ false.
  SavedValue(const wchar_t* subKey, const wchar_t* name, REGSAM view) : subKey_(subKey), name_(name), view_(view) {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr);
    DWORD size = 0;
    existed_ = RegQueryValueExW(key, name, nullptr, &type_, nullptr, &size) == ERROR_SUCCESS;
    data_.resize(size);
    if (existed_) RegQueryValueExW(key, name, nullptr, &type_, data_.data(), &size);
    RegCloseKey(key);
  }
  // If the key cannot be opened, nothing is restored. Otherwise the saved type and bytes are
  // written back, or the value is deleted if it did not exist before.
  ~SavedValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey_, 0, KEY_ALL_ACCESS | view_, &key) != ERROR_SUCCESS) return;
    if (existed_) {
      RegSetValueExW(key, name_, 0, type_, data_.data(), static_cast<DWORD>(data_.size()));
    } else {
      RegDeleteValueW(key, name_);
    }
    RegCloseKey(key);
  }

 private:
  const wchar_t* subKey_;
  const wchar_t* name_;
  // Either 0 or a KEY_WOW64 view flag, added to every access mask so that saving and restoring use
  // the same registry view.
  REGSAM view_;
  bool existed_ = false;
  DWORD type_ = REG_NONE;
  std::vector<BYTE> data_;
};

class TuningWineTest : public testing::Test {
 protected:
  win32::Win32Machine machine_;
  platform::ScopedMachine installed_{machine_};
};

TEST_F(TuningWineTest, ThePageFileValueIsAnEightBitMultiStringReadBackAsDrives) {
  // Declared first, so the original PagingFiles value is put back when the test ends, after all
  // the writes below.
  SavedValue saved(MemoryManagement, L"PagingFiles", 0);
  TStringList rows;
  rows.Add(u"C:\\[System]");
  rows.Add(u"E:\\[Data]");
  WritePageFileSettings(true, false, rows);

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, MemoryManagement, 0, KEY_READ, &key), ERROR_SUCCESS);
  char data[128] = {};
  DWORD type = REG_NONE, size = sizeof data;
  ASSERT_EQ(RegQueryValueExA(key, "PagingFiles", nullptr, &type, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));
  // One "drive:\pagefile.sys 0 0" entry per row, the drive taken from the row's first characters;
  // sizeof counts the literal's own final nul, so the compared bytes include both terminating
  // nuls.
  const char expected[] = "C:\\pagefile.sys 0 0\0E:\\pagefile.sys 0 0\0";
  EXPECT_EQ(std::string(data, size), std::string(expected, sizeof expected));
  // Drive A is bit 0, so C is bit 2 and E is bit 4: 0b10100, which is 20.
  EXPECT_EQ(ReadPageFileDriveMask(), 0b10100u);

  WritePageFileSettings(true, true, rows);
  // The size is reset before each query because RegQueryValueEx overwrites it with the byte count
  // it returned.
  size = sizeof data;
  RegQueryValueExA(key, "PagingFiles", nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  // 15 characters of "?:\pagefile.sys" plus two nuls make the 17 bytes; "?" names no drive, so the
  // mask read back is 0.
  EXPECT_EQ(std::string(data, size), std::string("?:\\pagefile.sys\0\0", 17));
  EXPECT_EQ(ReadPageFileDriveMask(), 0u);

  WritePageFileSettings(false, true, rows);
  size = sizeof data;
  RegQueryValueExA(key, "PagingFiles", nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));
  // The value is still a multi-string, but its first byte is already the terminator, so it lists
  // no files.
  EXPECT_EQ(data[0], '\0');
  EXPECT_EQ(ReadPageFileDriveMask(), 0u);
  RegCloseKey(key);

  TStringList drives;
  BuildFixedDriveList(drives);
  ASSERT_GT(drives.Count(), 0);
  // Fixed drives come back in the same "C:\[label]" shape the page-file rows use, with the system
  // drive first.
  EXPECT_EQ(drives.Strings(0).substr(0, 4), u"C:\\[");
  EXPECT_EQ(drives.Strings(0).back(), u']');
}

class SearchIndexWineTest : public TuningWineTest {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH, temp);
    // The process id in the folder name keeps concurrent runs apart, and remove_all clears what an
    // earlier run with the same id left.
    base_ = fs::path(std::wstring(temp, length)) / (L"TunaraSearch" + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(base_);
    search_ = base_ / L"Microsoft" / L"Search";
    // The two index files hold different contents so that ExpectIndexIn can tell each one was
    // carried over intact.
    WriteBytes(search_ / L"Data" / L"Applications" / L"Windows" / L"Windows.edb", "index");
    WriteBytes(search_ / L"Data" / L"Temp" / L"usn.log", "journal");
    // The move target lies below base_, so TearDown removes it together with everything else the
    // test made.
    target_ = base_ / L"Ram" / L"SearchIdx";

    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, WindowsSearch, 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Stored as REG_EXPAND_SZ with %TEMP% so the code under test has to expand it; the size
    // written includes the terminating nul.
    std::wstring value = L"%TEMP%\\TunaraSearch" + std::to_wstring(GetCurrentProcessId()) + L"\\Microsoft\\Search\\Data\\";
    RegSetValueExW(key, L"DataDirectory", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload of remove_all reports failures instead of throwing, so cleanup
    // cannot abort the test.
    fs::remove_all(base_, ignored);
    // Only the RAM-disk test sets this folder; the other tests stop here.
    if (ramDiskFolder_.empty()) return;
    fs::remove_all(ramDiskFolder_, ignored);
    // The template's folders go too when nothing else is in them.
    fs::remove(ramDiskFolder_.parent_path(), ignored);
    // remove, unlike remove_all, deletes only an empty folder, so the parent folders stay when
    // anything else is in them.
    fs::remove(ramDiskFolder_.parent_path().parent_path(), ignored);
  }

  String Text(const fs::path& path) { return win32::FromWide(path.wstring()); }
  void ExpectIndexIn(const fs::path& folder) {
    EXPECT_EQ(ReadBytes(folder / L"Data" / L"Applications" / L"Windows" / L"Windows.edb"), "index");
    EXPECT_EQ(ReadBytes(folder / L"Data" / L"Temp" / L"usn.log"), "journal");
  }

  // As a member, this is constructed before SetUp writes DataDirectory and destroyed after
  // TearDown, so the original value returns last.
  SavedValue saved_{WindowsSearch, L"DataDirectory", KEY_WOW64_64KEY};
  fs::path base_, search_, target_, ramDiskFolder_;
};

TEST_F(SearchIndexWineTest, TheRootComesFromTheExpandedDataDirectory) {
  String root = SearchDataRoot();
  ASSERT_FALSE(root.empty());
  EXPECT_EQ(root.back(), u'\\');
  EXPECT_EQ(ReadBytes(win32::Wide(root + u"Search\\Data\\Temp\\usn.log")), "journal") << TextToUtf8(root);
  EXPECT_EQ(CurrentSearchIndexFolder(), root);
}

TEST_F(SearchIndexWineTest, ARefusedLinkPutsTheIndexBackAndRemovesWhatTheCopyMade) {
  ASSERT_EQ(ReadBytes(win32::Wide(SearchDataRoot() + u"Search\\Data\\Temp\\usn.log")), "journal");
  SearchIndexMoveResult result = MoveSearchIndex(Text(target_));
  // The skip follows the move because only the move's outcome shows whether this system can make
  // directory links.
  if (IsLink(search_)) GTEST_SKIP() << "this Windows makes directory links, so the link is not refused";
  EXPECT_EQ(result, SearchIndexMoveResult::LinkFailed);
  ExpectIndexIn(search_);
  // After the rollback, neither a Search.bak beside the index nor the Ram folder the copy created
  // may remain.
  EXPECT_FALSE(fs::exists(base_ / L"Microsoft" / L"Search.bak"));
  EXPECT_FALSE(fs::exists(base_ / L"Ram"));
}

TEST_F(SearchIndexWineTest, TheIndexMovesBehindALinkAndBack) {
  MoveSearchIndex(Text(target_));
  if (!IsLink(search_)) GTEST_SKIP() << "Wine 8 cannot make directory links";
  ExpectIndexIn(target_);
  // Moving to the data root takes the index back out of the target, and the link must be gone
  // afterwards.
  EXPECT_EQ(MoveSearchIndex(SearchDataRoot()), SearchIndexMoveResult::Moved);
  EXPECT_FALSE(IsLink(search_));
  ExpectIndexIn(search_);
}

TEST_F(SearchIndexWineTest, AChosenFolderThatHoldsFilesIsRefused) {
  fs::path chosen = base_ / L"Chosen";
  WriteBytes(chosen / L"notes.txt", "mine");
  // The user's folder holds a file, so the move is refused before anything is copied into it or
  // renamed.
  EXPECT_EQ(MoveSearchIndex(Text(chosen)), SearchIndexMoveResult::NotEmpty);
  ExpectIndexIn(search_);
  EXPECT_FALSE(fs::exists(base_ / L"Microsoft" / L"Search.bak"));
  EXPECT_EQ(ReadBytes(chosen / L"notes.txt"), "mine");
  EXPECT_FALSE(fs::exists(chosen / L"Data"));
}

TEST_F(SearchIndexWineTest, AFailedCopyIntoOurRamDiskFolderTakesBackOnlyWhatItAdded) {
  // Our own target folders may hold files; the template fits any drive.
  ramDiskFolder_ = fs::path(L"C:\\ZtRamdiskRamdisk\\Opti") / (L"Search" + std::to_wstring(GetCurrentProcessId()));
  const fs::path& chosen = ramDiskFolder_;
  WriteBytes(chosen / L"notes.txt", "mine");
  // A file the copy would also write is put there beforehand; after the failure it must still hold
  // "held", so the rollback removes only what the copy added.
  WriteBytes(chosen / L"Data" / L"Temp" / L"usn.log", "held");
  // Held open without sharing, the file cannot be replaced, so the copy fails.
  HANDLE held = CreateFileW((chosen / L"Data" / L"Temp" / L"usn.log").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  SearchIndexMoveResult result = MoveSearchIndex(Text(chosen));
  CloseHandle(held);

  // Wine 8's shell reports the copy done; the link it cannot make fails the move then.
  EXPECT_TRUE(result == SearchIndexMoveResult::CopyFailed || result == SearchIndexMoveResult::LinkFailed);
  ExpectIndexIn(search_);
  EXPECT_FALSE(IsLink(search_));
  EXPECT_EQ(ReadBytes(chosen / L"notes.txt"), "mine");
  EXPECT_EQ(ReadBytes(chosen / L"Data" / L"Temp" / L"usn.log"), "held");
  // The copy created the Applications folder, so the rollback must remove it.
  EXPECT_FALSE(fs::exists(chosen / L"Data" / L"Applications"));
}

}  // namespace

/*
 * Tests the page file settings. BuildFixedDriveList fills a list with rows of letter, colon,
 * backslash and bracketed label. ReadPageFileDriveMask turns the PagingFiles multi-string into one
 * bit per drive letter. WritePageFileSettings stores that value from chosen rows. Entries are put
 * and read back as raw UTF-16 bytes so the tests see exactly the zeros stored.
 */
#include "tuning/PageFiles.h"

#include <cstring>

#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"
#include "system/OperationError.h"

namespace {

const String MemoryManagement = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
const String RamDiskParameters = u"SYSTEM\\CurrentControlSet\\services\\ZtRamDisk\\Parameters";
constexpr std::uint32_t Removable = 2;
constexpr std::uint32_t Remote = 4;
constexpr std::uint32_t Optical = 5;

// A literal's characters without the zero the compiler adds.
template <size_t N>
std::u16string_view All(const char16_t (&text)[N]) {
  // N - 1 drops only the final zero and keeps embedded ones, which a view built from a plain
  // pointer would cut off.
  return {text, N - 1};
}

TStringList Rows(std::initializer_list<String> texts) {
  TStringList list;
  for (const String& text : texts) list.Add(text);
  return list;
}

std::vector<String> Texts(const TStringList& list) {
  std::vector<String> texts;
  for (int i = 0; i < list.Count(); ++i) texts.push_back(list.Strings(i));
  return texts;
}

class PageFilesTest : public SimMachineTest {
 protected:
  sim::SimRegistry& registry() { return machine_.simRegistry(); }

  // Entries as Windows stores them, each ending in a zero, then one more.
  void PutPagingFiles(std::u16string_view entries) {
    std::vector<std::uint8_t> data(entries.size() * 2);
    std::memcpy(data.data(), entries.data(), data.size());
    registry().PutValue(HKEY_LOCAL_MACHINE, MemoryManagement, u"PagingFiles", REG_MULTI_SZ, data);
  }
  std::optional<std::u16string> StoredPagingFiles() {
    auto value = registry().FindValue(HKEY_LOCAL_MACHINE, MemoryManagement, u"PagingFiles");
    if (!value) return std::nullopt;
    EXPECT_EQ(value->type, REG_MULTI_SZ);
    // Each UTF-16 unit takes two bytes, and an odd trailing byte is dropped.
    std::u16string text(value->data.size() / 2, u'\0');
    std::memcpy(text.data(), value->data.data(), text.size() * 2);
    return text;
  }
};

TEST_F(PageFilesTest, TheDriveListHoldsFixedDrivesThatAreNoRamDisksInLetterOrder) {
  auto& storage = machine_.storage();
  storage.AddVolume(u'E', {u"Data"});
  storage.AddVolume(u'C', {u"System"});
  storage.AddVolume(u'D', {u"DVD", u"CDFS", Optical});
  storage.AddVolume(u'F', {u"Stick", u"FAT32", Removable});
  // G is unformatted yet is still listed, with an empty label.
  storage.AddVolume(u'G', {u"", u"" /* not formatted */});
  storage.AddVolume(u'N', {u"Share", u"NTFS", Remote});
  storage.AddVolume(u'R', {u"RamDisk"});
  storage.AddVolume(u'Z', {u"Last"});
  // The RAM disk's parameters key names R, so R is left out although it is fixed.
  registry().PutString(HKEY_LOCAL_MACHINE, RamDiskParameters, u"DriveLetter0", u"R:\\");

  // The stale row shows that the list is cleared before it is filled.
  TStringList list = Rows({u"stale row"});
  BuildFixedDriveList(list);
  // Optical, removable and remote drives are excluded, and rows follow letter order, not the order
  // the volumes were added.
  EXPECT_EQ(Texts(list), (std::vector<String>{u"C:\\[System]", u"E:\\[Data]", u"G:\\[]", u"Z:\\[Last]"}));
}

TEST_F(PageFilesTest, TheDriveMaskNamesTheDriveOfEveryEntryWithALetter) {
  EXPECT_EQ(ReadPageFileDriveMask(), 0u);  // no key
  registry().CreateKey(HKEY_LOCAL_MACHINE, MemoryManagement);
  EXPECT_EQ(ReadPageFileDriveMask(), 0u);  // no value

  // Bit 0 stands for A, and case is ignored. C and d give 4 + 8 = 0b1100, and z gives bit 25. '?'
  // and '1' add nothing, and anything after the empty entry is never read.
  const std::pair<std::u16string_view, std::uint32_t> cases[] = {
      {All(u"?:\\pagefile.sys\0\0"), 0u},
      {All(u"\0"), 0u},
      {All(u"C:\\pagefile.sys 0 0\0d:\\pagefile.sys 2048 4096\0\0"), 0b1100u},
      {All(u"z:\\pagefile.sys\0" u"1:\\x\0\0" u"A:\\after-the-end\0"), 1u << 25},
  };
  for (const auto& [entries, mask] : cases) {
    PutPagingFiles(entries);
    EXPECT_EQ(ReadPageFileDriveMask(), mask) << TextToUtf8(String(entries));
  }
}

TEST_F(PageFilesTest, WritingStoresOffAutomaticOrOneSystemManagedEntryPerRowInOrder) {
  registry().CreateKey(HKEY_LOCAL_MACHINE, MemoryManagement);
  WritePageFileSettings(true, false, Rows({u"E:\\[Data]", u"C:\\[System]"}));
  // Each row gives one entry with sizes 0 0, in row order. 0b10100 is C at bit 2 plus E at bit 4.
  EXPECT_EQ(StoredPagingFiles(), All(u"E:\\pagefile.sys 0 0\0C:\\pagefile.sys 0 0\0\0"));
  EXPECT_EQ(ReadPageFileDriveMask(), 0b10100u);

  // No row chosen: the value keeps what it held, whatever "Auto" says later.
  WritePageFileSettings(true, false, Rows({}));
  EXPECT_EQ(ReadPageFileDriveMask(), 0b10100u);

  // With the second argument true, the rows are ignored and a single ?: entry is stored.
  WritePageFileSettings(true, true, Rows({u"D:\\[Ignored]"}));
  EXPECT_EQ(StoredPagingFiles(), All(u"?:\\pagefile.sys\0\0"));

  // A false first argument stores a lone zero whatever the second says.
  WritePageFileSettings(false, true, Rows({u"C:\\[System]"}));
  EXPECT_EQ(StoredPagingFiles(), All(u"\0"));
}

TEST_F(PageFilesTest, AMissingOrLockedKeyIsNeitherCreatedNorWritten) {
  // With no key, nothing is created.
  WritePageFileSettings(false, false, Rows({}));
  EXPECT_FALSE(registry().KeyExists(HKEY_LOCAL_MACHINE, MemoryManagement));

  PutPagingFiles(All(u"C:\\pagefile.sys\0\0"));
  registry().RestrictAccess(HKEY_LOCAL_MACHINE, MemoryManagement, KEY_READ);
  WritePageFileSettings(false, false, Rows({}));
  // A key open only for reading makes the write fail without throwing, and the C entry stays.
  EXPECT_EQ(ReadPageFileDriveMask(), 0b100u);
}

}  // namespace

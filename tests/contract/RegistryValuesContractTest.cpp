// The 8-bit multi-string value as the page-file settings store it, written
// and read back through the real registry functions under Wine and through
// the simulation natively.
#include "contract/MachineContractFixture.h"
#include "system/RegistryKey.h"
#include "system/RegistryValues.h"

namespace {

using RegistryValuesContract = MachineContractFixture;

// Each write replaces the whole value. The first write sizes a single entry. Its text is 15
// characters: "?", ":", a backslash and "pagefile.sys". One zero ends the entry and one more ends
// the list, so the stored size is 15 + 1 + 1 = 17 bytes, one byte per character.
TEST_F(RegistryValuesContract, MultiStringsRoundTripAndKeepTheirExactSize) {
  String path = target_->ScratchRegistryKey();
  RegistryKey key(HKEY_CURRENT_USER);
  ASSERT_TRUE(key.OpenKey(path));

  WriteMultiString(key, u"PagingFiles", {u"?:\\pagefile.sys"});
  std::uint32_t type = REG_NONE, size = 0;
  // A null data pointer asks only for the type and the size. The ANSI query reports the size in
  // bytes of the 8-bit form.
  ASSERT_EQ(machine().registry().QueryValueAnsi(key.CurrentKey(), "PagingFiles", &type, nullptr, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, REG_MULTI_SZ);
  EXPECT_EQ(size, 17u);

  // The second entry holds a non-ASCII character. The round trip therefore also checks the text
  // conversion both ways, not only the splitting at zeros.
  const std::vector<String> entries{u"C:\\pagefile.sys 16 1024", u"D:\\Caf\u00E9\\pagefile.sys 0 0"};
  WriteMultiString(key, u"PagingFiles", entries);
  std::vector<String> read;
  ReadMultiString(key, u"PagingFiles", read);
  EXPECT_EQ(read, entries);

  // An empty list and a value that does not exist both read back as no entries. The vector is
  // cleared first so that entries left from the earlier read cannot make the check pass.
  WriteMultiString(key, u"PagingFiles", {});
  read.clear();
  ReadMultiString(key, u"PagingFiles", read);
  EXPECT_TRUE(read.empty());
  ReadMultiString(key, u"Missing", read);
  EXPECT_TRUE(read.empty());
}

TEST_F(RegistryValuesContract, ARegistryStringIsReadUpToItsZeroAndAMissingKeyGivesNothing) {
  String path = target_->ScratchRegistryKey();
  RegistryKey key(HKEY_CURRENT_USER);
  ASSERT_TRUE(key.OpenKey(path));
  key.WriteExpandString(u"DataDirectory", u"%ProgramData%\\Microsoft\\Search\\Data\\");
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, path, u"DataDirectory", KEY_READ, 0),
            u"%ProgramData%\\Microsoft\\Search\\Data\\");
  // A 260-character value reads back as nullopt, the same as a key that does not exist.
  key.WriteString(u"TooLong", String(260, u'x'));
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, path, u"TooLong", KEY_READ, 0), std::nullopt);
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, path + u"\\Missing", u"DataDirectory", KEY_READ, 0),
            std::nullopt);

  // A DWORD of 1 reads back as true through ReadBool. Writing under a key that does not exist
  // fails with ERROR_FILE_NOT_FOUND, so the write does not create keys.
  EXPECT_EQ(WriteRegistryDword(HKEY_CURRENT_USER, path, u"TimeStampInterval", 1, KEY_ALL_ACCESS, 0), ERROR_SUCCESS);
  EXPECT_TRUE(key.ReadBool(u"TimeStampInterval"));
  EXPECT_EQ(WriteRegistryDword(HKEY_CURRENT_USER, path + u"\\Missing", u"TimeStampInterval", 1, KEY_ALL_ACCESS, 0),
            ERROR_FILE_NOT_FOUND);
}

}  // namespace

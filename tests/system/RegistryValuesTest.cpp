/*
 * Tests the free registry helpers. WriteRegistryDword and ReadRegistryString open a key by path in
 * a chosen 32- or 64-bit view and close it again, while WriteMultiString and ReadMultiString work
 * on a RegistryKey that is already open. GetSpecialFolderPath resolves a shell folder id. The
 * simulated registry keeps each view's keys apart, so the view flag passed decides which key is
 * reached.
 */
#include "system/RegistryValues.h"

#include <cstring>

#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"
#include "system/RegistryKey.h"
#include "system/ShellFolderPath.h"

namespace {

const String Reliability = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Reliability";
const String WindowsSearch = u"SOFTWARE\\Microsoft\\Windows Search";
const String MemoryManagement = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";

class RegistryValuesTest : public SimMachineTest {
 protected:
  sim::SimRegistry& registry() { return machine_.simRegistry(); }

  // These are the raw bytes of an 8-bit string, embedded zeros included, for comparison with
  // stored data.
  std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
};

TEST_F(RegistryValuesTest, WriteRegistryDwordWritesThroughTheAskedViewAndReportsAMissingKey) {
  // The key exists only in the 64-bit view.
  registry().CreateKey(HKEY_LOCAL_MACHINE, Reliability, KEY_WOW64_64KEY);
  EXPECT_EQ(WriteRegistryDword(HKEY_LOCAL_MACHINE, Reliability, u"TimeStampInterval", 1, KEY_ALL_ACCESS,
                               KEY_WOW64_64KEY),
            ERROR_SUCCESS);
  auto value = registry().FindValue(HKEY_LOCAL_MACHINE, Reliability, u"TimeStampInterval", KEY_WOW64_64KEY);
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, REG_DWORD);
  EXPECT_EQ(value->data, (std::vector<std::uint8_t>{1, 0, 0, 0}));
  // The 32-bit view's own key does not exist and is not created.
  EXPECT_EQ(WriteRegistryDword(HKEY_LOCAL_MACHINE, Reliability, u"TimeStampInterval", 1, KEY_ALL_ACCESS, 0),
            ERROR_FILE_NOT_FOUND);
  // The failed write returns the open's ERROR_FILE_NOT_FOUND and does not create the key.
  EXPECT_FALSE(registry().KeyExists(HKEY_LOCAL_MACHINE, Reliability));
}

TEST_F(RegistryValuesTest, ReadRegistryStringGivesTheTextUpTo259CharactersAndNothingBeyondOrOnFailure) {
  registry().PutString(HKEY_LOCAL_MACHINE, WindowsSearch, u"DataDirectory",
                       u"%ProgramData%\\Microsoft\\Search\\Data\\", REG_EXPAND_SZ, KEY_WOW64_64KEY);
  // Longest plus its zero fills 260 units. TooLong would need 261, and Unterminated's 520 bytes
  // are 260 units with no zero, so both give nullopt instead of a cut string.
  registry().PutString(HKEY_LOCAL_MACHINE, WindowsSearch, u"Longest", String(259, u'L'), REG_SZ, KEY_WOW64_64KEY);
  registry().PutString(HKEY_LOCAL_MACHINE, WindowsSearch, u"TooLong", String(260, u'T'), REG_SZ, KEY_WOW64_64KEY);
  // Stored without its zero, filling the whole buffer.
  std::vector<std::uint8_t> unterminated(520, 'U');
  registry().PutValue(HKEY_LOCAL_MACHINE, WindowsSearch, u"Unterminated", REG_SZ, unterminated, KEY_WOW64_64KEY);

  auto read = [](const String& name) {
    return ReadRegistryString(HKEY_LOCAL_MACHINE, WindowsSearch, name, KEY_READ, KEY_WOW64_64KEY);
  };
  EXPECT_EQ(read(u"DataDirectory"), u"%ProgramData%\\Microsoft\\Search\\Data\\");
  EXPECT_EQ(read(u"Longest"), String(259, u'L'));
  EXPECT_EQ(read(u"TooLong"), std::nullopt);
  EXPECT_EQ(read(u"Unterminated"), std::nullopt);
  EXPECT_EQ(read(u"Missing"), std::nullopt);
  // View 0 reaches the default view, where the key is missing.
  EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, WindowsSearch, u"DataDirectory", KEY_READ, 0), std::nullopt);
  // Every read, whether it failed or not, closed its key.
  EXPECT_EQ(registry().OpenHandleCount(), 0u);
}

TEST_F(RegistryValuesTest, WriteMultiStringStoresEightBitEntriesWithTheFinalZero) {
  registry().CreateKey(HKEY_LOCAL_MACHINE, MemoryManagement);
  RegistryKey key(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(key.OpenKey(MemoryManagement));
  // The expected bytes are 8-bit, so é is stored as the single byte 0xE9. An empty list stores one
  // zero. Otherwise each entry ends in a zero and one more follows, so "?:\pagefile.sys" takes 15
  // bytes plus 2.
  const std::pair<std::vector<String>, std::string_view> cases[] = {
      {{}, std::string_view("\0", 1)},
      {{u"?:\\pagefile.sys"}, std::string_view("?:\\pagefile.sys\0\0", 17)},
      {{u"C:\\pagefile.sys 16 1024", u"D:\\Caf\u00E9.sys"},
       std::string_view("C:\\pagefile.sys 16 1024\0D:\\Caf\xE9.sys\0\0", 37)},
  };
  for (const auto& [list, stored] : cases) {
    WriteMultiString(key, u"PagingFiles", list);
    std::uint32_t type = REG_NONE, size = 0;
    // The first query passes no buffer and only learns the type and size, and the second fetches
    // the bytes.
    ASSERT_EQ(machine_.registry().QueryValueAnsi(key.CurrentKey(), "PagingFiles", &type, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_MULTI_SZ);
    std::vector<std::uint8_t> data(size);
    machine_.registry().QueryValueAnsi(key.CurrentKey(), "PagingFiles", &type, data.data(), &size);
    EXPECT_EQ(data, Bytes(stored));
  }
}

TEST_F(RegistryValuesTest, ReadMultiStringAppendsEntriesUpToTheFirstEmptyOne) {
  registry().CreateKey(HKEY_LOCAL_MACHINE, MemoryManagement);
  RegistryKey key(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(key.OpenKeyReadOnly(MemoryManagement));
  // ReadMultiString appends, so a missing value leaves the existing entry alone.
  std::vector<String> list{u"kept"};
  ReadMultiString(key, u"PagingFiles", list);
  EXPECT_EQ(list, std::vector<String>{u"kept"});

  // std::size counts the literal's final zero, so every unit is stored, including E:\after.sys
  // after the empty entry, which must be skipped.
  const char16_t text[] = u"C:\\pagefile.sys\0D:\\Caf\u00E9.sys\0\0E:\\after.sys\0";
  std::u16string_view stored(text, std::size(text));
  std::vector<std::uint8_t> data(stored.size() * 2);
  std::memcpy(data.data(), stored.data(), data.size());
  registry().PutValue(HKEY_LOCAL_MACHINE, MemoryManagement, u"PagingFiles", REG_MULTI_SZ, data);
  ReadMultiString(key, u"PagingFiles", list);
  EXPECT_EQ(list, (std::vector<String>{u"kept", u"C:\\pagefile.sys", u"D:\\Caf\u00E9.sys"}));

  // A value without any terminating zero still reads whole and safely.
  registry().PutValue(HKEY_LOCAL_MACHINE, MemoryManagement, u"Ragged", REG_MULTI_SZ, {'a', 0, 'b', 0});
  std::vector<String> ragged;
  ReadMultiString(key, u"Ragged", ragged);
  EXPECT_EQ(ragged, std::vector<String>{u"ab"});
}

TEST_F(RegistryValuesTest, TheSystemSpecialFolderIsCreatedOnDemandAndUnknownOnesFail) {
  AnsiString path;
  // CSIDL_SYSTEM resolves to the simulated system folder.
  ASSERT_TRUE(GetSpecialFolderPath(CSIDL_SYSTEM, path));
  EXPECT_EQ(path, "C:\\Windows\\system32");
  machine_.simShell().SetFolder(0x1C, u"C:\\Users\\Me\\AppData\\Local");
  ASSERT_TRUE(GetSpecialFolderPath(0x1C, path));
  // A registered folder that is absent on disk is created by the call.
  EXPECT_TRUE(machine_.simFileSystem().Exists(u"C:\\Users\\Me\\AppData\\Local"));
  // An id the simulated shell does not know makes the call return false.
  EXPECT_FALSE(GetSpecialFolderPath(0x7F, path));
}

}  // namespace

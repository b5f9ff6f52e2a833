// Registry behaviour the program relies on, run against the simulated
// registry natively and against Wine's real registry, so the simulation is
// held to what Windows does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "contract/RegistryContract.h"
#include "platform/WindowsConstants.h"

namespace {

// Scratch path under each root. It is removed before and after every test, in both registry views.
const String Scratch = u"Software\\TunaraTest";

// The raw bytes of the code units, two per unit, as the registry port takes and returns string
// data.
std::vector<std::uint8_t> Utf16Bytes(std::u16string_view text) {
  std::vector<std::uint8_t> bytes(text.size() * 2);
  std::memcpy(bytes.data(), text.data(), bytes.size());
  return bytes;
}

class RegistryContract : public testing::Test {
 protected:
  // Removing the keys first clears anything a crashed earlier run left behind.
  void SetUp() override {
    target_ = MakeRegistryContractTarget();
    RemoveScratchKeys();
  }
  // Handles are closed before the tree is deleted.
  void TearDown() override {
    for (HKey key : opened_) registry().CloseKey(key);
    RemoveScratchKeys();
  }

  // Clears HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, each in the default view (0) and in the
  // 64-bit view.
  void RemoveScratchKeys() {
    for (HKey root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
      for (std::uint32_t view : {0u, KEY_WOW64_64KEY}) target_->DeleteTree(root, Scratch, view);
    }
  }

  platform::Registry& registry() { return target_->registry(); }

  // A failure here is reported without stopping the test, and Null is returned. Only successful
  // handles are recorded, so TearDown closes each of them once.
  HKey Open(HKey root, const String& path, std::uint32_t access) {
    HKey key = HKey::Null;
    long status = registry().OpenKey(root, path, access, key);
    EXPECT_EQ(status, ERROR_SUCCESS) << "opening " << TextToUtf8(path);
    if (status == ERROR_SUCCESS) opened_.push_back(key);
    return key;
  }

  // A fresh key under the scratch key of HKEY_CURRENT_USER, opened with full access.
  HKey ScratchKey(const String& name = u"Key") {
    // Created in the default view, then opened with full access.
    target_->CreateKey(HKEY_CURRENT_USER, Scratch + u"\\" + name, 0);
    return Open(HKEY_CURRENT_USER, Scratch + u"\\" + name, KEY_ALL_ACCESS);
  }

  void SetString(HKey key, const String& name, std::u16string_view text, std::uint32_t type = REG_SZ) {
    // The terminating zero is stored too, so "x" takes 4 bytes.
    auto bytes = Utf16Bytes(String(text) + u'\0');
    ASSERT_EQ(registry().SetValue(key, name, type, bytes.data(), std::uint32_t(bytes.size())), ERROR_SUCCESS);
  }

  std::unique_ptr<RegistryContractTarget> target_;
  std::vector<HKey> opened_;
};

TEST_F(RegistryContract, OpeningAMissingKeyFailsAndCreatesNothing) {
  ScratchKey();
  for (std::uint32_t access : {KEY_READ, KEY_ALL_ACCESS}) {
    HKey key = HKey::Null;
    EXPECT_EQ(registry().OpenKey(HKEY_CURRENT_USER, Scratch + u"\\Missing\\Deeper", access, key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, HKey::Null);
  }
  HKey key = HKey::Null;
  EXPECT_EQ(registry().OpenKey(HKEY_CURRENT_USER, Scratch + u"\\Missing", KEY_READ, key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryContract, KeyAndValueNamesIgnoreCaseAndATrailingSeparator) {
  HKey key = ScratchKey(u"MixedCase");
  SetString(key, u"SomeValue", u"x");
  // Case differs throughout and a trailing separator is added, yet this still opens the key
  // written above.
  HKey again = Open(HKEY_CURRENT_USER, u"SOFTWARE\\tunaratest\\mixedcase\\", KEY_READ);
  EXPECT_EQ(registry().QueryValue(again, u"SOMEVALUE", nullptr, nullptr, nullptr), ERROR_SUCCESS);
}

TEST_F(RegistryContract, QueryReportsTypeAndSizeAndRefusesAShortBuffer) {
  HKey key = ScratchKey();
  SetString(key, u"Path", u"C:\\Temp", REG_EXPAND_SZ);

  std::uint32_t type = REG_NONE, size = 0;
  ASSERT_EQ(registry().QueryValue(key, u"Path", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_EXPAND_SZ);
  EXPECT_EQ(size, 16u);  // seven characters and the terminating zero

  // A 4-byte buffer is too small: the call returns ERROR_MORE_DATA and sets size to the 16 bytes
  // needed.
  std::vector<std::uint8_t> small(4);
  size = 4;
  EXPECT_EQ(registry().QueryValue(key, u"Path", &type, small.data(), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 16u);

  std::vector<std::uint8_t> data(64);
  size = 64;
  ASSERT_EQ(registry().QueryValue(key, u"Path", &type, data.data(), &size), ERROR_SUCCESS);
  // Trimmed to the reported size so that the comparison covers exactly the stored bytes.
  data.resize(size);
  EXPECT_EQ(data, Utf16Bytes(std::u16string_view(u"C:\\Temp\0", 8)));

  EXPECT_EQ(registry().QueryValue(key, u"Missing", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryContract, DwordsAndEmptyValuesKeepTheirExactBytes) {
  HKey key = ScratchKey();
  std::uint8_t dword[4] = {0x78, 0x56, 0x34, 0x12};
  ASSERT_EQ(registry().SetValue(key, u"Number", REG_DWORD, dword, 4), ERROR_SUCCESS);
  // Zero bytes from a non-null pointer store an empty value, not a missing one.
  ASSERT_EQ(registry().SetValue(key, u"Empty", REG_BINARY, dword, 0), ERROR_SUCCESS);

  std::uint8_t read[8] = {};
  std::uint32_t type = REG_NONE, size = sizeof read;
  ASSERT_EQ(registry().QueryValue(key, u"Number", &type, read, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  ASSERT_EQ(size, 4u);
  EXPECT_EQ(std::memcmp(read, dword, 4), 0);

  size = sizeof read;
  ASSERT_EQ(registry().QueryValue(key, u"Empty", &type, read, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(size, 0u);
}

TEST_F(RegistryContract, AnsiCallsConvertStringsThroughTheCodePage) {
  HKey key = ScratchKey();
  // "Café" and a multi-string "a", "ö" written in ANSI, read back as UTF-16.
  const char cafe[] = "Caf\xE9";
  // Five bytes: four characters and the zero. Read back as UTF-16, that is 5 units, or 10 bytes.
  ASSERT_EQ(registry().SetValueAnsi(key, "Name", REG_SZ, reinterpret_cast<const std::uint8_t*>(cafe), 5),
            ERROR_SUCCESS);
  // The literal adds its own zero after the second, so 5 bytes are passed and the list ends with
  // two zeros.
  const char list[] = "a\0\xF6\0";
  ASSERT_EQ(registry().SetValueAnsi(key, "List", REG_MULTI_SZ, reinterpret_cast<const std::uint8_t*>(list), 5),
            ERROR_SUCCESS);

  std::uint8_t wide[32] = {};
  std::uint32_t type = REG_NONE, size = sizeof wide;
  ASSERT_EQ(registry().QueryValue(key, u"name", &type, wide, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::vector<std::uint8_t>(wide, wide + size), Utf16Bytes(std::u16string_view(u"Caf\u00E9\0", 5)));
  size = sizeof wide;
  ASSERT_EQ(registry().QueryValue(key, u"List", &type, wide, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_MULTI_SZ);
  // Two strings, each with its zero, plus the list's final zero: 5 units.
  EXPECT_EQ(std::vector<std::uint8_t>(wide, wide + size), Utf16Bytes(std::u16string_view(u"a\0\u00F6\0\0", 5)));

  // And the other way: a UTF-16 string read through the ANSI call.
  SetString(key, u"Wide", u"Stra\u00DFe");
  std::uint8_t narrow[32] = {};
  size = sizeof narrow;
  // The value name differs in case. The reply is 7 bytes: six characters and a zero.
  ASSERT_EQ(registry().QueryValueAnsi(key, "WIDE", &type, narrow, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  // The literal is split so that the hex escape stops before "e", which is itself a hex digit.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(narrow), size), std::string("Stra\xDF" "e", 7));
}

TEST_F(RegistryContract, SubKeysEnumerateInCaseInsensitiveOrderAndValuesAllAppear) {
  // Created in mixed case and unsorted, so the order of enumeration proves the sorting.
  for (const char16_t* name : {u"List\\beta", u"List\\Alpha", u"List\\gamma", u"List\\Delta"}) {
    target_->CreateKey(HKEY_CURRENT_USER, Scratch + u"\\" + name, 0);
  }
  HKey list = Open(HKEY_CURRENT_USER, Scratch + u"\\List", KEY_ALL_ACCESS);
  SetString(list, u"Second", u"2");
  SetString(list, u"First", u"1");

  std::vector<String> keys;
  String name;
  std::uint32_t index = 0;
  while (registry().EnumKey(list, index, name) == ERROR_SUCCESS) keys.push_back(name), ++index;
  // Sorted as if all in one case: Alpha, beta, Delta, gamma.
  EXPECT_EQ(keys, (std::vector<String>{u"Alpha", u"beta", u"Delta", u"gamma"}));
  EXPECT_EQ(registry().EnumKey(list, index, name), ERROR_NO_MORE_ITEMS);

  std::vector<String> values;
  for (index = 0; registry().EnumValue(list, index, name) == ERROR_SUCCESS; ++index) values.push_back(name);
  // Only which values appear is pinned down, not their order, so they are sorted before comparing.
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<String>{u"First", u"Second"}));
  EXPECT_EQ(registry().EnumValue(list, index, name), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryContract, AHandleAllowsOnlyWhatItWasOpenedFor) {
  ScratchKey();
  HKey readOnly = Open(HKEY_CURRENT_USER, Scratch + u"\\Key", KEY_READ);
  std::uint8_t one[4] = {1};
  // A KEY_READ handle refuses any write.
  EXPECT_EQ(registry().SetValue(readOnly, u"Value", REG_DWORD, one, 4), ERROR_ACCESS_DENIED);

  HKey queryOnly = Open(HKEY_CURRENT_USER, Scratch + u"\\Key", KEY_QUERY_VALUE);
  String name;
  // KEY_QUERY_VALUE alone does not allow listing subkeys.
  EXPECT_EQ(registry().EnumKey(queryOnly, 0, name), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryContract, AKeyLimitedToReadingRefusesFullAccessButOpensForReading) {
  ScratchKey(u"Locked");
  std::string why;
  // Skips where this registry cannot enforce read-only access.
  if (!target_->RestrictToReading(HKEY_CURRENT_USER, Scratch + u"\\Locked", why)) GTEST_SKIP() << why;

  HKey key = HKey::Null;
  EXPECT_EQ(registry().OpenKey(HKEY_CURRENT_USER, Scratch + u"\\Locked", KEY_ALL_ACCESS, key), ERROR_ACCESS_DENIED);
  // Open expects success, so reading must still be allowed.
  Open(HKEY_CURRENT_USER, Scratch + u"\\Locked", KEY_READ);
}

TEST_F(RegistryContract, ThirtyTwoBitProcessSeesSoftwareOfTheLocalMachineThroughItsOwnView) {
  if (!target_->HasRegistryViews()) GTEST_SKIP() << "this Windows is 32-bit: there is one registry view";

  // Made only in the 64-bit view, so the process's default view must not find it.
  target_->CreateKey(HKEY_LOCAL_MACHINE, Scratch + u"\\Native", KEY_WOW64_64KEY);
  HKey key = HKey::Null;
  EXPECT_EQ(registry().OpenKey(HKEY_LOCAL_MACHINE, Scratch + u"\\Native", KEY_READ, key), ERROR_FILE_NOT_FOUND);
  Open(HKEY_LOCAL_MACHINE, Scratch + u"\\Native", KEY_READ | KEY_WOW64_64KEY);

  // A key made in the default view shows in the 64-bit view under WOW6432Node, and not at its
  // plain path.
  target_->CreateKey(HKEY_LOCAL_MACHINE, Scratch + u"\\Redirected", 0);
  Open(HKEY_LOCAL_MACHINE, Scratch + u"\\Redirected", KEY_READ);
  Open(HKEY_LOCAL_MACHINE, u"SOFTWARE\\WOW6432Node\\TunaraTest\\Redirected", KEY_READ | KEY_WOW64_64KEY);
  EXPECT_EQ(registry().OpenKey(HKEY_LOCAL_MACHINE, Scratch + u"\\Redirected", KEY_READ | KEY_WOW64_64KEY, key),
            ERROR_FILE_NOT_FOUND);

  // The user's own software key is shared by both views.
  ScratchKey(u"Shared");
  // Opening through the 64-bit view finds the key that was made in the default view.
  Open(HKEY_CURRENT_USER, Scratch + u"\\Shared", KEY_READ | KEY_WOW64_64KEY);
}

TEST_F(RegistryContract, ClosingSucceedsAndANullHandleIsInvalid) {
  HKey key = ScratchKey();
  // Closed here by hand, and opened_ is cleared so that TearDown does not close it a second time.
  ASSERT_EQ(registry().CloseKey(key), ERROR_SUCCESS);
  opened_.clear();
  std::uint32_t size = 0;
  // A null handle is refused with ERROR_INVALID_HANDLE, for reading and for writing alike.
  EXPECT_EQ(registry().QueryValue(HKey::Null, u"Value", nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  std::uint8_t one[4] = {1};
  EXPECT_EQ(registry().SetValue(HKey::Null, u"Value", REG_DWORD, one, 4), ERROR_INVALID_HANDLE);
}

}  // namespace

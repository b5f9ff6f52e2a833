/*
 * Tests RegistryKey, which holds a root key and at most one open subkey, against a simulated
 * registry that records each open request with its access mask. Opening for reading steps down
 * through narrower masks until one succeeds. Opening for writing asks for full access and never
 * creates the key, and opening another key closes the previous handle. Typed reads and writes
 * throw OperationError with the value name when the type, the data size or the key's access does
 * not fit.
 */
#include "system/RegistryKey.h"

#include <gtest/gtest.h>

#include "platform/WindowsConstants.h"
#include "sim/SimMachine.h"
#include "system/OperationError.h"

namespace {

// The path is relative to the root key and has no leading separator.
const String Path = u"SOFTWARE\\Vendor\\Product";

class RegistryKeyTest : public testing::Test {
 protected:
  sim::SimRegistry& registry() { return machine_.simRegistry(); }

  // The message of the OperationError that `action` throws, or "" if none.
  template <typename Action>
  static String ErrorOf(Action action) {
    try {
      action();
    } catch (const OperationError& error) {
      return error.Message();
    }
    return u"";
  }

  sim::SimMachine machine_;
  platform::ScopedMachine installed_{machine_};
};

TEST_F(RegistryKeyTest, OpenForReadingFallsBackToNarrowerAccess) {
  // allowed is the access the simulated key grants, and tried lists the masks OpenKeyReadOnly
  // requested, in order.
  struct Case {
    std::uint32_t allowed;
    bool opens;
    std::vector<std::uint32_t> tried;
  };
  // Each request is narrower than the one before it, and the list stops at the first mask within
  // allowed. With full access, KEY_READ alone succeeds. With nothing allowed, all three masks are
  // tried and the open fails.
  const Case cases[] = {
      {KEY_ALL_ACCESS, true, {KEY_READ}},
      {0x20009, true, {KEY_READ, 0x20009}},
      {KEY_QUERY_VALUE, true, {KEY_READ, 0x20009, KEY_QUERY_VALUE}},
      {0, false, {KEY_READ, 0x20009, KEY_QUERY_VALUE}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh machine because OpenRequests accumulates.
    sim::SimMachine machine;
    platform::ScopedMachine installed(machine);
    machine.simRegistry().RestrictAccess(HKEY_LOCAL_MACHINE, Path, c.allowed);

    RegistryKey key(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(key.OpenKeyReadOnly(Path), c.opens) << "allowed " << c.allowed;
    std::vector<std::uint32_t> tried;
    for (const auto& request : machine.simRegistry().OpenRequests()) tried.push_back(request.access);
    EXPECT_EQ(tried, c.tried) << "allowed " << c.allowed;
  }
}

TEST_F(RegistryKeyTest, OpenForWritingAsksFullAccessAndNeverCreates) {
  RegistryKey key(HKEY_LOCAL_MACHINE);
  // The key does not exist yet, so OpenKey fails and leaves it uncreated.
  EXPECT_FALSE(key.OpenKey(Path));
  EXPECT_FALSE(registry().KeyExists(HKEY_LOCAL_MACHINE, Path));

  // With only KEY_READ granted, the full-access open fails while the read-only open of the same
  // path on the same object succeeds.
  registry().RestrictAccess(HKEY_LOCAL_MACHINE, Path, KEY_READ);
  EXPECT_FALSE(key.OpenKey(Path));
  EXPECT_TRUE(key.OpenKeyReadOnly(Path));

  registry().CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Other");
  EXPECT_TRUE(key.OpenKey(u"\\SOFTWARE\\Other"));  // a leading separator names the same key
  // back() is the last request, the one that opened SOFTWARE\Other.
  EXPECT_EQ(registry().OpenRequests().back().access, KEY_ALL_ACCESS);
}

TEST_F(RegistryKeyTest, DefaultRootIsTheCurrentUserAndKeysOpenInTheDefaultView) {
  registry().CreateKey(HKEY_CURRENT_USER, u"Software\\Mine");
  // A default-constructed key uses HKEY_CURRENT_USER as its root.
  RegistryKey user;
  EXPECT_EQ(user.RootKey(), HKEY_CURRENT_USER);
  EXPECT_TRUE(user.OpenKey(u"Software\\Mine"));

  // A key that only the 64-bit view has stays out of reach.
  registry().CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Only64", KEY_WOW64_64KEY);
  RegistryKey machine(HKEY_LOCAL_MACHINE);
  // Without KEY_WOW64_64KEY the open looks only in the default view, where this key is absent.
  EXPECT_FALSE(machine.OpenKeyReadOnly(u"SOFTWARE\\Only64"));
}

TEST_F(RegistryKeyTest, ReadsTypedValues) {
  registry().PutDword(HKEY_LOCAL_MACHINE, Path, u"On", 7);
  registry().PutDword(HKEY_LOCAL_MACHINE, Path, u"Off", 0);
  registry().PutDword(HKEY_LOCAL_MACHINE, Path, u"Negative", 0xFFFFFFFE);
  registry().PutString(HKEY_LOCAL_MACHINE, Path, u"Plain", u"C:\\Data");
  registry().PutString(HKEY_LOCAL_MACHINE, Path, u"Expandable", u"%SystemRoot%\\Temp", REG_EXPAND_SZ);
  registry().PutString(HKEY_LOCAL_MACHINE, Path, u"Empty", u"");
  // ReadString stops at the first zero unit and needs none, so Unterminated reads as "ab" and
  // TwoStrings reads only "a". A value with no bytes reads as empty, like a missing one.
  registry().PutValue(HKEY_LOCAL_MACHINE, Path, u"NoData", REG_SZ, {});
  registry().PutValue(HKEY_LOCAL_MACHINE, Path, u"Unterminated", REG_SZ, {'a', 0, 'b', 0});
  registry().PutValue(HKEY_LOCAL_MACHINE, Path, u"TwoStrings", REG_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0});

  RegistryKey key(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(key.OpenKeyReadOnly(Path));
  EXPECT_TRUE(key.ReadBool(u"On"));
  EXPECT_FALSE(key.ReadBool(u"Off"));
  EXPECT_EQ(key.ReadInteger(u"On"), 7);
  // 0xFFFFFFFE comes back as -2, so the DWORD is read as a signed 32-bit value.
  EXPECT_EQ(key.ReadInteger(u"Negative"), -2);
  EXPECT_EQ(key.ReadString(u"Plain"), u"C:\\Data");
  // REG_EXPAND_SZ is returned as stored, with the variable left unexpanded.
  EXPECT_EQ(key.ReadString(u"Expandable"), u"%SystemRoot%\\Temp");
  EXPECT_EQ(key.ReadString(u"Empty"), u"");
  EXPECT_EQ(key.ReadString(u"NoData"), u"");
  EXPECT_EQ(key.ReadString(u"Missing"), u"");
  EXPECT_EQ(key.ReadString(u"Unterminated"), u"ab");
  EXPECT_EQ(key.ReadString(u"TwoStrings"), u"a");
  EXPECT_TRUE(key.ValueExists(u"Plain"));
  EXPECT_FALSE(key.ValueExists(u"Missing"));
}

TEST_F(RegistryKeyTest, ReadErrorsCarryTheValueName) {
  registry().PutDword(HKEY_LOCAL_MACHINE, Path, u"Number", 1);
  registry().PutString(HKEY_LOCAL_MACHINE, Path, u"Text", u"1");
  // ShortDword has only two bytes, which ReadInteger reports as a data failure, not as a type
  // error.
  registry().PutValue(HKEY_LOCAL_MACHINE, Path, u"ShortDword", REG_DWORD, {1, 0});
  registry().PutValue(HKEY_LOCAL_MACHINE, Path, u"Binary", REG_BINARY, {1, 0, 0, 0});
  RegistryKey key(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(key.OpenKeyReadOnly(Path));

  // A type mismatch gives one message and missing or short data gives another, and both quote the
  // value name.
  EXPECT_EQ(ErrorOf([&] { key.ReadInteger(u"Text"); }), u"Invalid data type for 'Text'");
  EXPECT_EQ(ErrorOf([&] { key.ReadBool(u"Binary"); }), u"Invalid data type for 'Binary'");
  EXPECT_EQ(ErrorOf([&] { key.ReadString(u"Number"); }), u"Invalid data type for 'Number'");
  EXPECT_EQ(ErrorOf([&] { key.ReadInteger(u"Missing"); }), u"Failed to get data for 'Missing'");
  EXPECT_EQ(ErrorOf([&] { key.ReadInteger(u"ShortDword"); }), u"Failed to get data for 'ShortDword'");

  // This key was never opened, so reads throw the data failure while ValueExists simply returns
  // false.
  RegistryKey closed(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(ErrorOf([&] { closed.ReadString(u"Text"); }), u"Failed to get data for 'Text'");
  EXPECT_FALSE(closed.ValueExists(u"Text"));
}

TEST_F(RegistryKeyTest, WritesStoreTheWindowsTypesWithTheTerminatingZero) {
  registry().CreateKey(HKEY_LOCAL_MACHINE, Path);
  RegistryKey key(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(key.OpenKey(Path));
  key.WriteBool(u"Yes", true);
  key.WriteBool(u"No", false);
  key.WriteInteger(u"Count", -1);
  key.WriteString(u"Folder", u"R:\\Temp");
  key.WriteExpandString(u"Expand", u"%TEMP%");

  using Bytes = std::vector<std::uint8_t>;
  auto stored = [&](const String& name) { return registry().FindValue(HKEY_LOCAL_MACHINE, Path, name).value(); };
  EXPECT_EQ(stored(u"Yes").type, REG_DWORD);
  EXPECT_EQ(stored(u"Yes").data, (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(stored(u"No").data, (Bytes{0, 0, 0, 0}));
  // -1 is stored as its 32-bit two's complement, four 0xFF bytes.
  EXPECT_EQ(stored(u"Count").data, (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(stored(u"Folder").type, REG_SZ);
  // "R:\Temp" is 7 characters, and with the terminating zero that makes 8 UTF-16 units, or 16
  // bytes. "%TEMP%" is 6 characters plus the zero, or 14 bytes.
  EXPECT_EQ(stored(u"Folder").data.size(), 16u);
  EXPECT_EQ(stored(u"Folder").data.back(), 0);
  EXPECT_EQ(stored(u"Expand").type, REG_EXPAND_SZ);
  EXPECT_EQ(stored(u"Expand").data.size(), 14u);
  EXPECT_EQ(key.ReadString(u"Folder"), u"R:\\Temp");
}

TEST_F(RegistryKeyTest, WriteErrorsCarryTheValueName) {
  registry().CreateKey(HKEY_LOCAL_MACHINE, Path);
  RegistryKey key(HKEY_LOCAL_MACHINE);
  // Writes fail on a key opened read-only and again after CloseKey, and neither leaves a value
  // behind.
  ASSERT_TRUE(key.OpenKeyReadOnly(Path));
  EXPECT_EQ(ErrorOf([&] { key.WriteString(u"Folder", u"x"); }), u"Failed to set data for 'Folder'");
  key.CloseKey();
  EXPECT_EQ(ErrorOf([&] { key.WriteInteger(u"Count", 1); }), u"Failed to set data for 'Count'");
  EXPECT_FALSE(registry().FindValue(HKEY_LOCAL_MACHINE, Path, u"Folder"));
}

TEST_F(RegistryKeyTest, ListsNamesAndClosesEveryKeyItOpened) {
  // Subkeys created as b, A, c are listed as A, b, c, while value names come back in creation
  // order.
  for (const char16_t* sub : {u"\\b", u"\\A", u"\\c"}) registry().CreateKey(HKEY_LOCAL_MACHINE, Path + sub);
  registry().PutDword(HKEY_LOCAL_MACHINE, Path, u"Second", 2);
  registry().PutDword(HKEY_LOCAL_MACHINE, Path, u"First", 1);
  {
    RegistryKey key(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(key.OpenKeyReadOnly(Path));
    EXPECT_EQ(key.GetKeyNames(), (std::vector<String>{u"A", u"b", u"c"}));
    EXPECT_EQ(key.GetValueNames(), (std::vector<String>{u"Second", u"First"}));
    ASSERT_TRUE(key.OpenKeyReadOnly(Path + u"\\A"));  // reopening closes the first key
    // One handle remains, so the handle to Path was closed when A was opened.
    EXPECT_EQ(registry().OpenHandleCount(), 1u);
    EXPECT_TRUE(key.GetKeyNames().empty());
    key.CloseKey();
    // CloseKey resets CurrentKey to HKey::Null, after which listing gives an empty result instead
    // of throwing.
    EXPECT_EQ(key.CurrentKey(), HKey::Null);
    EXPECT_TRUE(key.GetValueNames().empty());
    ASSERT_TRUE(key.OpenKey(Path));
  }
  // The key still open at the end of the scope is closed by the destructor.
  EXPECT_EQ(registry().OpenHandleCount(), 0u);
}

}  // namespace

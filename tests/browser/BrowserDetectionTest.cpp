/*
 * Tests for deciding whether a browser is installed from the registry's uninstall entries.
 * IsBrowserInstalled looks for a case-sensitive fragment in each entry's DisplayName, first under
 * the machine's 32-bit view and then under the current user's key. FindUninstallEntry searches a
 * single root. Entries with no name, or whose key refuses reading, are passed over; a DisplayName
 * of another value type ends the search by throwing OperationError. Tests put entries into the
 * fixture machine's registry with AddEntry before they ask.
 */
#include "browser/BrowserDetection.h"

#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"
#include "system/OperationError.h"

namespace {

const String Uninstall = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

class BrowserDetectionTest : public SimMachineTest {
 protected:
  // The view value goes straight to PutString: tests pass KEY_WOW64_64KEY or KEY_WOW64_32KEY to
  // put an entry into one registry view only, and the default 0 leaves that choice to PutString.
  void AddEntry(HKey root, const String& entry, const String& displayName, std::uint32_t view = 0) {
    machine_.simRegistry().PutString(root, Uninstall + u"\\" + entry, u"DisplayName", displayName, REG_SZ, view);
  }
};

TEST_F(BrowserDetectionTest, DisplayNamesMatchByCaseSensitiveFragment) {
  struct Case {
    const char16_t* displayName;
    const char16_t* fragment;
    bool installed;
  };
  // The match is a plain, case-sensitive substring test: "Chrome" is found inside "Google Chrome",
  // but "Firefox" does not match the lower-case "firefox".
  const Case cases[] = {
      {u"Mozilla Firefox 25.0.1 (x86 en-US)", u"Firefox", true},
      {u"Firefox Developer Tools", u"Firefox", true},
      {u"firefox", u"Firefox", false},
      {u"Google Chrome", u"Chrome", true},
      {u"Google Chrome", u"Firefox", false},
  };
  for (const Case& c : cases) {
    // Each case gets its own machine for one pass of the loop, so the machine's registry holds
    // that case's single entry and nothing from earlier cases.
    sim::SimMachine machine;
    platform::ScopedMachine installed(machine);
    machine.simRegistry().PutString(HKEY_LOCAL_MACHINE, Uninstall + u"\\Entry", u"DisplayName", c.displayName);
    EXPECT_EQ(IsBrowserInstalled(c.fragment), c.installed) << TextToUtf8(c.displayName);
  }
}

TEST_F(BrowserDetectionTest, TheCurrentUsersEntriesCountWhenTheMachineHasNone) {
  // The machine's key holds only an unrelated entry, so the result comes from the current user's
  // entry alone.
  AddEntry(HKEY_LOCAL_MACHINE, u"Other", u"Some Editor");
  AddEntry(HKEY_CURRENT_USER, u"Chrome", u"Google Chrome");
  EXPECT_FALSE(FindUninstallEntry(HKEY_LOCAL_MACHINE, u"Chrome"));
  EXPECT_TRUE(FindUninstallEntry(HKEY_CURRENT_USER, u"Chrome"));
  EXPECT_TRUE(IsBrowserInstalled(u"Chrome"));
}

TEST_F(BrowserDetectionTest, OnlyThe32BitViewOfTheMachineIsSearched) {
  // An entry that exists only in the 64-bit view is not seen; the same entry added to the 32-bit
  // view is.
  AddEntry(HKEY_LOCAL_MACHINE, u"Firefox", u"Mozilla Firefox", KEY_WOW64_64KEY);
  EXPECT_FALSE(IsBrowserInstalled(u"Firefox"));
  AddEntry(HKEY_LOCAL_MACHINE, u"Firefox", u"Mozilla Firefox", KEY_WOW64_32KEY);
  EXPECT_TRUE(IsBrowserInstalled(u"Firefox"));
}

TEST_F(BrowserDetectionTest, EntriesWithoutANameOrRefusingAccessAreSkipped) {
  // A key with no DisplayName and a key that refuses KEY_READ are both skipped without ending the
  // search, and neither counts as a match.
  machine_.simRegistry().CreateKey(HKEY_LOCAL_MACHINE, Uninstall + u"\\A-NoName");
  AddEntry(HKEY_LOCAL_MACHINE, u"B-Refused", u"Mozilla Firefox");
  machine_.simRegistry().RestrictAccess(HKEY_LOCAL_MACHINE, Uninstall + u"\\B-Refused", KEY_READ);
  EXPECT_FALSE(IsBrowserInstalled(u"Firefox"));
  AddEntry(HKEY_LOCAL_MACHINE, u"C-Firefox", u"Mozilla Firefox");
  EXPECT_TRUE(IsBrowserInstalled(u"Firefox"));
  // Zero open handles afterwards shows that every key opened along the way was closed, including
  // those of the skipped entries.
  EXPECT_EQ(machine_.simRegistry().OpenHandleCount(), 0u);
}

TEST_F(BrowserDetectionTest, AnUnopenableUninstallKeyMeansNotInstalledThere) {
  AddEntry(HKEY_LOCAL_MACHINE, u"Chrome", u"Google Chrome");
  // A machine uninstall key that cannot be opened gives false instead of an error, and the current
  // user's key has no entry.
  machine_.simRegistry().RestrictAccess(HKEY_LOCAL_MACHINE, Uninstall, KEY_READ);
  EXPECT_FALSE(IsBrowserInstalled(u"Chrome"));
  EXPECT_FALSE(FindUninstallEntry(HKEY_CURRENT_USER, u"Chrome"));
}

TEST_F(BrowserDetectionTest, ADisplayNameOfAnotherTypeEndsTheSearchWithTheReadError) {
  // A DWORD named DisplayName is not skipped: the read error carries on up to the caller as
  // OperationError.
  machine_.simRegistry().PutDword(HKEY_LOCAL_MACHINE, Uninstall + u"\\Odd", u"DisplayName", 1);
  try {
    IsBrowserInstalled(u"Chrome");
    FAIL() << "no error";
  } catch (const OperationError& error) {
    EXPECT_EQ(error.Message(), u"Invalid data type for 'DisplayName'");
  }
}

}  // namespace

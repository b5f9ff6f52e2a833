// Browser detection and cache settings against Wine's registry and the
// files of the Wine prefix's user profile, through the Win32 adapters.
#include "platform/win32/NativeWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "browser/BrowserDetection.h"
#include "browser/FirefoxCache.h"
#include "browser/FirefoxProfile.h"
#include "browser/IECache.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Machine.h"
#include "system/OperationError.h"

namespace {

namespace fs = std::filesystem;

// The probe entry is a subkey under this key; TearDown removes it under both roots and both views.
const std::wstring Uninstall = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const wchar_t ProbeEntry[] = L"TunaraProbeBrowserEntry";
const wchar_t ShellFolders[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// Passes a Win32 root handle on as the portable HKey by its integer value, so FindUninstallEntry
// can be called with it.
HKey Portable(HKEY root) { return static_cast<HKey>(reinterpret_cast<ULONG_PTR>(root)); }

// The argument is the value as it appears in the file, with backslashes already doubled.
std::string PrefLine(const std::string& escapedValue) {
  return "user_pref(\"browser.cache.disk.parent_directory\", \"" + escapedValue + "\");\r\n";
}

// Binary mode keeps CR LF and lone LF bytes as they are, which the byte-for-byte comparisons
// depend on.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  // Reads the whole file; a missing file gives an empty string.
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class BrowserWineTest : public testing::Test {
 protected:
  // A view of 0 writes the default view, KEY_WOW64_64KEY the 64-bit one; the size counts the
  // terminating null.
  static void PutEntry(HKEY root, REGSAM view, const std::wstring& displayName) {
    HKEY key = nullptr;
    std::wstring path = Uninstall + L"\\" + ProbeEntry;
    ASSERT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(displayName.c_str()),
                   static_cast<DWORD>((displayName.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  // Return values are not checked, so this also runs when no probe exists under one or more
  // places.
  static void RemoveEntries() {
    std::wstring path = Uninstall + L"\\" + ProbeEntry;
    RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), KEY_WOW64_32KEY, 0);
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), KEY_WOW64_64KEY, 0);
  }
  void TearDown() override { RemoveEntries(); }

  win32::Win32Machine machine_;
  platform::ScopedMachine installed_{machine_};
};

TEST_F(BrowserWineTest, UninstallEntriesAreFoundUnderEitherRootInThe32BitView) {
  const String fragment = u"Tunara Probe Browser";
  RemoveEntries();
  EXPECT_FALSE(IsBrowserInstalled(fragment));

  PutEntry(HKEY_CURRENT_USER, 0, L"Tunara Probe Browser 1.0 (x86)");
  EXPECT_FALSE(FindUninstallEntry(Portable(HKEY_LOCAL_MACHINE), fragment));
  EXPECT_TRUE(FindUninstallEntry(Portable(HKEY_CURRENT_USER), fragment));
  EXPECT_TRUE(IsBrowserInstalled(fragment));
  // Matching is expected to be case-sensitive.
  EXPECT_FALSE(IsBrowserInstalled(u"tunara probe browser"));
  RemoveEntries();

  PutEntry(HKEY_LOCAL_MACHINE, 0, L"Tunara Probe Browser 2.0");
  EXPECT_TRUE(FindUninstallEntry(Portable(HKEY_LOCAL_MACHINE), fragment));
  RemoveEntries();

  BOOL wow64 = FALSE;
  IsWow64Process(GetCurrentProcess(), &wow64);
  if (!wow64) GTEST_SKIP() << "a 32-bit Wine prefix has no separate 64-bit registry view";
  PutEntry(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, L"Tunara Probe Browser 64-bit");
  // An entry only in the 64-bit view of HKLM is expected not to count.
  EXPECT_FALSE(IsBrowserInstalled(fragment));
}

class FirefoxWineTest : public BrowserWineTest {
 protected:
  void SetUp() override {
    wchar_t roaming[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, roaming), S_OK);
    mozilla_ = fs::path(roaming) / L"Mozilla";
    // Only a profile this test makes is ever touched.
    if (fs::exists(mozilla_)) GTEST_SKIP() << "this Wine prefix has a Mozilla folder of its own";
    profile_ = mozilla_ / L"Firefox" / L"Profiles" / L"t1.default-release";
    fs::create_directories(profile_);
    // An older profile plus an install section whose Default names the t1 profile; the test
    // expects the install's default, not Profile0, to be edited.
    WriteBytes(mozilla_ / L"Firefox" / L"profiles.ini",
               "[Profile0]\r\nName=old\r\nIsRelative=1\r\nPath=Profiles/old.default\r\n\r\n"
               "[Install308046B0AF4A39CB]\r\nDefault=Profiles/t1.default-release\r\nLocked=1\r\n");
  }
  void TearDown() override {
    // profile_ is set only once SetUp is past the skip, so a prefix with its own Mozilla folder is
    // never removed.
    if (!profile_.empty()) fs::remove_all(mozilla_);
    BrowserWineTest::TearDown();
  }

  fs::path mozilla_;
  fs::path profile_;
};

TEST_F(FirefoxWineTest, PrefsJsAndUserJsAreEditedByteForByteInTheInstallationsProfile) {
  const std::string prefsBefore = "// Mozilla User Preferences\r\n\r\nuser_pref(\"a.b\", \"caf\xC3\xA9\");\r\n" +
                                  PrefLine("D:\\\\Old") + "user_pref(\"z\", true);\n";
  const std::string userBefore = PrefLine("E:\\\\Mine");
  WriteBytes(profile_ / L"prefs.js", prefsBefore);
  WriteBytes(profile_ / L"user.js", userBefore);
  // prefs.js is made read-only, and the edit is still expected to go through.
  SetFileAttributesW((profile_ / L"prefs.js").c_str(), FILE_ATTRIBUTE_READONLY);

  const String folder = u"R:\\ZtRamdiskRamdisk\\Opti\\Cache\\Caf\u00E9";
  SetFirefoxCacheDir(folder);

  // The expected file form: each backslash doubled and the é as UTF-8 bytes.
  const std::string escaped = "R:\\\\ZtRamdiskRamdisk\\\\Opti\\\\Cache\\\\Caf\xC3\xA9";
  std::string prefsAfter = prefsBefore;
  // 7 is the byte length of D:\\\\Old as written in the file: D, colon, two backslashes, O, l, d.
  prefsAfter.replace(prefsAfter.find("D:\\\\Old"), 7, escaped);
  EXPECT_EQ(ReadBytes(profile_ / L"prefs.js"), prefsAfter);
  EXPECT_EQ(ReadBytes(profile_ / L"user.js"), PrefLine(escaped));
  EXPECT_EQ(ReadFirefoxCacheDir(), folder);
  EXPECT_EQ(FirefoxPrefsPath(), win32::FromWide((profile_ / L"prefs.js").wstring()));
  // Exactly the two files remain: no backup or temporary file is left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(profile_), fs::directory_iterator()), 2);
}

TEST_F(FirefoxWineTest, AFileHeldOpenRaisesTheOpenErrorAndKeepsItsBytes) {
  WriteBytes(profile_ / L"prefs.js", PrefLine("D:\\\\Old"));
  // Held open sharing read only, so opening it for writing elsewhere fails.
  HANDLE held = CreateFileW((profile_ / L"prefs.js").c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const String prefix = u"Cannot open file \"" + win32::FromWide((profile_ / L"prefs.js").wstring()) + u"\". ";
  try {
    SetFirefoxCacheDir(u"R:\\Cache");
    ADD_FAILURE() << "no error";
  } catch (const OperationError& error) {
    // The message starts with the open error's prefix and goes on with more text after it.
    EXPECT_EQ(error.Message().substr(0, prefix.size()), prefix);
    EXPECT_GT(error.Message().size(), prefix.size());
  }
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(profile_ / L"prefs.js"), PrefLine("D:\\\\Old"));
}

TEST_F(BrowserWineTest, TheIEShellFolderValueIsPlainForAFolderAndExpandableForTheDefault) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, ShellFolders, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
    GTEST_SKIP() << "this Wine prefix has no user shell folders key";
  }
  DWORD type = 0;
  BYTE original[4096];
  DWORD size = sizeof original;
  // The original value is saved so the end of the test can put it back.
  LONG had = RegQueryValueExW(key, L"Cache", nullptr, &type, original, &size);

  const String moved = u"R:\\ZtRamdiskRamdisk\\Opti\\Cache\\IE\\Temporary Internet Files";
  SetIECacheDir(moved);
  DWORD storedType = 0;
  wchar_t stored[512] = {};
  DWORD storedSize = sizeof stored;
  EXPECT_EQ(RegQueryValueExW(key, L"Cache", nullptr, &storedType, reinterpret_cast<BYTE*>(stored), &storedSize),
            ERROR_SUCCESS);
  // A chosen folder is stored as a plain string.
  EXPECT_EQ(storedType, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(win32::FromWide(stored, wcslen(stored)), moved);
  IECacheState state = ReadIECacheDir();
  EXPECT_TRUE(state.keyOpened);
  EXPECT_EQ(state.folder, moved);

  const String byDefault = String(IEDefaultCacheBase) + IECacheSuffix;
  SetIECacheDir(byDefault);
  storedSize = sizeof stored;
  EXPECT_EQ(RegQueryValueExW(key, L"Cache", nullptr, &storedType, reinterpret_cast<BYTE*>(stored), &storedSize),
            ERROR_SUCCESS);
  // The default base with its suffix is stored as an expandable string and reads back as the same
  // text.
  EXPECT_EQ(storedType, static_cast<DWORD>(REG_EXPAND_SZ));
  EXPECT_EQ(ReadIECacheDir().folder, byDefault);

  // Puts the saved value back, or deletes it if none was there.
  if (had == ERROR_SUCCESS) {
    RegSetValueExW(key, L"Cache", 0, type, original, size);
  } else {
    RegDeleteValueW(key, L"Cache");
  }
  RegCloseKey(key);
}

}  // namespace

// Browser detection against Wine's registry, through the Win32 adapters.
#include "platform/win32/NativeWindows.h"

#include <gtest/gtest.h>

#include "browser/BrowserDetection.h"
#include "platform/win32/Win32Machine.h"

namespace {

const std::wstring Uninstall = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const wchar_t ProbeEntry[] = L"TunaraProbeBrowserEntry";

HKey Portable(HKEY root) { return static_cast<HKey>(reinterpret_cast<ULONG_PTR>(root)); }

class BrowserWineTest : public testing::Test {
 protected:
  static void PutEntry(HKEY root, REGSAM view, const std::wstring& displayName) {
    HKEY key = nullptr;
    std::wstring path = Uninstall + L"\\" + ProbeEntry;
    ASSERT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(displayName.c_str()),
                   static_cast<DWORD>((displayName.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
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
  EXPECT_FALSE(IsBrowserInstalled(u"tunara probe browser"));
  RemoveEntries();

  PutEntry(HKEY_LOCAL_MACHINE, 0, L"Tunara Probe Browser 2.0");
  EXPECT_TRUE(FindUninstallEntry(Portable(HKEY_LOCAL_MACHINE), fragment));
  RemoveEntries();

  BOOL wow64 = FALSE;
  IsWow64Process(GetCurrentProcess(), &wow64);
  if (!wow64) GTEST_SKIP() << "a 32-bit Wine prefix has no separate 64-bit registry view";
  PutEntry(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, L"Tunara Probe Browser 64-bit");
  EXPECT_FALSE(IsBrowserInstalled(fragment));
}

}  // namespace

// The Browser Cache page on the stand-in main window, in the real skin, on
// the simulated machine: its rows for each mix of installed browsers, the
// moves and restores of each browser's cache, the warning for a cache that
// did not move, and a running browser's cache left where it is.
#include <gtest/gtest.h>

#include "platform/WindowsConstants.h"
#include "system/OperationError.h"
#include "ui/SettingsPageFixture.h"
#include "ui/pages/UiBrowserCache.h"

namespace {

// Its Cache value is the folder IEValue reads; the constructor stores IEDefault unexpanded as
// REG_EXPAND_SZ.
const String ShellFolders = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
// Browsers are detected by a DisplayName under this key: InstallChrome writes it under
// HKEY_LOCAL_MACHINE, InstallFirefox under HKEY_CURRENT_USER.
const String Uninstall = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const String IEDefault = u"%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\Temporary Internet Files";
const String ChromeCache = u"C:\\Users\\Tunara\\AppData\\Local\\Google\\Chrome\\User Data\\Default\\Cache";
const String FirefoxRoaming = u"C:\\Users\\Tunara\\AppData\\Roaming\\Mozilla\\Firefox\\";
const String FirefoxPrefs = FirefoxRoaming + u"Profiles\\abc.default\\prefs.js";
const String FirefoxDefault = u"C:\\Users\\Tunara\\AppData\\Local\\Mozilla\\Firefox\\Profiles\\abc.default";
// Firefox's own lines around the preference; they must come through byte for byte.
const std::string PrefsBefore = "# Mozilla User Preferences\r\n\r\nuser_pref(\"a.b\", \"caf\xC3\xA9\");\r\n";
// Ends with a bare LF while PrefsBefore uses CRLF and a UTF-8 é, so a rewrite must keep each
// line's own ending and bytes.
const std::string PrefsAfter = "user_pref(\"x.y\", 3);\n";

// Takes the folder already escaped as prefs.js holds it, with doubled backslashes:
// CacheLine("D:\\\\Old") writes D:\\Old into the file, which the page reads as D:\Old.
std::string CacheLine(const std::string& escapedFolder) {
  return "user_pref(\"browser.cache.disk.parent_directory\", \"" + escapedFolder + "\");\r\n";
}

// Starts with a space so that tests can prefix it with the names of the browsers whose move
// failed.
const String Failure =
    u" Browser Cache relocation failed. Please make sure you have closed all your web browsers and try again.";

class BrowserCachePageTest : public SettingsPageTest {
 protected:
  BrowserCachePageTest() {
    machine.storage().AddVolume(u'R', {u"RamDisk"});
    registry().CreateKey(HKEY_CURRENT_USER, ShellFolders);
    registry().PutString(HKEY_CURRENT_USER, ShellFolders, u"Cache", IEDefault, REG_EXPAND_SZ);
  }

  sim::SimRegistry& registry() { return machine.simRegistry(); }
  sim::SimFileSystem& files() { return machine.simFileSystem(); }

  void InstallChrome(bool withCache = true) {
    registry().PutString(HKEY_LOCAL_MACHINE, Uninstall + u"Google Chrome", u"DisplayName", u"Google Chrome");
    // Without the file the cache folder does not exist, which leaves that row disabled.
    if (withCache) files().PutFile(ChromeCache + u"\\data_0", "cached");
  }
  void InstallFirefox(bool started = true) {
    registry().PutString(HKEY_CURRENT_USER, Uninstall + u"Mozilla Firefox", u"DisplayName",
                         u"Mozilla Firefox 25.0.1 (x86 en-US)");
    // When not started, only the uninstall entry exists: no profiles.ini, so no profile and no
    // cache path.
    if (!started) return;
    // profiles.ini points at Profiles/abc.default relative to FirefoxRoaming, where prefs.js names
    // D:\Old as the cache folder.
    files().PutFile(FirefoxRoaming + u"profiles.ini", "[Profile0]\r\nPath=Profiles/abc.default\r\n");
    files().PutFile(FirefoxPrefs, PrefsBefore + CacheLine("D:\\\\Old") + PrefsAfter);
  }
  String IEValue() {
    auto value = registry().FindValue(HKEY_CURRENT_USER, ShellFolders, u"Cache");
    // Registry data is UTF-16 with a terminating null, so the length is bytes / 2 − 1: 22 bytes
    // give 10 characters; a missing value gives "".
    return value ? String(reinterpret_cast<const char16_t*>(value->data.data()), value->data.size() / 2 - 1) : u"";
  }

  TUiBrowserCache& Show() {
    // Builds a new page on each call, then runs pending paints so that the Top and Enabled values
    // the tests read are the ones after layout.
    page = std::make_unique<TUiBrowserCache>(*form);
    page->ShowPage(true);
    windows().RunPendingPaints();
    return *page;
  }

  std::unique_ptr<TUiBrowserCache> page;
};

TEST_F(BrowserCachePageTest, RowsFollowTheInstalledBrowsersAndAbsentOnesStayOffThePanel) {
  struct Case {
    bool chrome, firefox;
    int chromeTop, firefoxTop;
  };
  // The first row always sits at the same Top; rows of present browsers take the next slots in
  // order, and absent rows keep an off-panel Top with an empty caption and path.
  for (const Case& c : {Case{false, false, 9999, 9999}, Case{true, false, 149, 9999}, Case{false, true, 9999, 149},
                        Case{true, true, 149, 255}}) {
    if (c.chrome) InstallChrome();
    if (c.firefox) InstallFirefox();
    TUiBrowserCache& p = Show();
    EXPECT_EQ(p.InternetExplorerRow->NameLabel->Top(), 43);
    EXPECT_EQ(p.InternetExplorerRow->IconImage, nullptr);
    EXPECT_EQ(p.InternetExplorerRow->GetCurrentPath(), IEDefault) << "as stored, not expanded";
    EXPECT_EQ(p.ChromeRow->NameLabel->Top(), c.chromeTop) << c.chrome << c.firefox;
    EXPECT_EQ(p.FirefoxRow->NameLabel->Top(), c.firefoxTop) << c.chrome << c.firefox;
    EXPECT_EQ(p.ChromeRow->NameLabel->Caption(), c.chrome ? u"Google Chrome" : u"");
    // The caption drops the version and platform text that follow the name in the DisplayName.
    EXPECT_EQ(p.FirefoxRow->NameLabel->Caption(), c.firefox ? u"Mozilla Firefox" : u"");
    EXPECT_EQ(p.ChromeRow->GetCurrentPath(), c.chrome ? ChromeCache : u"");
    EXPECT_EQ(p.FirefoxRow->GetCurrentPath(), c.firefox ? u"D:\\Old" : u"");
    EXPECT_FALSE(p.ApplyButton->Enabled());
    // The page is destroyed and both uninstall entries are removed so the next case starts with
    // neither browser; cache files stay but count for nothing without their entries.
    page.reset();
    registry().DeleteKey(HKEY_LOCAL_MACHINE, Uninstall + u"Google Chrome");
    registry().DeleteKey(HKEY_CURRENT_USER, Uninstall + u"Mozilla Firefox");
  }
}

TEST_F(BrowserCachePageTest, ARowWithoutACacheToMoveIsDisabled) {
  InstallChrome(false);
  InstallFirefox(false);
  TUiBrowserCache& p = Show();
  EXPECT_FALSE(p.ChromeRow->ChangeToButton->Enabled()) << "no Chrome cache folder";
  EXPECT_FALSE(p.FirefoxRow->ChangeToButton->Enabled()) << "Firefox never started: no profiles.ini";
  EXPECT_EQ(p.FirefoxRow->GetCurrentPath(), u"");
  EXPECT_TRUE(p.InternetExplorerRow->ChangeToButton->Enabled());

  files().PutFile(ChromeCache + u"\\data_0", "cached");
  p.ShowPage(true);
  // Calling ShowPage again rereads the file system, so the row becomes enabled without a new page.
  EXPECT_TRUE(p.ChromeRow->ChangeToButton->Enabled()) << "the next show finds the folder";
}

TEST_F(BrowserCachePageTest, OptimizeMovesEveryCacheToTheRamDiskAndDefaultsPutThemBack) {
  InstallChrome();
  InstallFirefox();
  TUiBrowserCache& p = Show();

  // Each browser gets its own folder under R:\ZtRamdiskRamdisk\Opti\Cache.
  p.OptimizeToRamDisk(u"R:");
  EXPECT_EQ(IEValue(), u"R:\\ZtRamdiskRamdisk\\Opti\\Cache\\IE\\Temporary Internet Files");
  // The new value is written expanded, as REG_SZ, with the cache's leaf name appended.
  EXPECT_EQ(registry().FindValue(HKEY_CURRENT_USER, ShellFolders, u"Cache")->type, REG_SZ);
  EXPECT_EQ(files().LinkTarget(ChromeCache), u"R:\\ZtRamdiskRamdisk\\Opti\\Cache\\Chrome");
  EXPECT_TRUE(files().Exists(u"R:\\ZtRamdiskRamdisk\\Opti\\Cache\\Chrome")) << "made before the link";
  // The old cache is renamed to Cache.bak and kept, and the link then names the new folder.
  EXPECT_EQ(files().FileContents(ChromeCache + u".bak\\data_0"), "cached");
  EXPECT_EQ(files().FileContents(FirefoxPrefs),
            PrefsBefore + CacheLine("R:\\\\ZtRamdiskRamdisk\\\\Opti\\\\Cache\\\\Firefox") + PrefsAfter);
  EXPECT_FALSE(files().Exists(u"R:\\ZtRamdiskRamdisk\\Opti\\Cache\\Firefox")) << "Firefox makes it itself";
  EXPECT_EQ(p.ChromeRow->GetCurrentPath(), u"R:\\ZtRamdiskRamdisk\\Opti\\Cache\\Chrome");
  EXPECT_TRUE(dialogs.empty()) << "neither a question nor a warning";

  // Restoring writes IEDefault back as REG_EXPAND_SZ, removes the link and renames Cache.bak back,
  // and points the preference at the profile folder under AppData\Local that matches the roaming
  // profile path.
  p.RestoreDefaults();
  EXPECT_EQ(IEValue(), IEDefault);
  EXPECT_EQ(registry().FindValue(HKEY_CURRENT_USER, ShellFolders, u"Cache")->type, REG_EXPAND_SZ);
  EXPECT_FALSE(files().LinkTarget(ChromeCache).has_value());
  EXPECT_EQ(files().FileContents(ChromeCache + u"\\data_0"), "cached");
  EXPECT_FALSE(files().Exists(ChromeCache + u".bak"));
  EXPECT_EQ(files().FileContents(FirefoxPrefs), PrefsBefore + CacheLine(
      "C:\\\\Users\\\\Tunara\\\\AppData\\\\Local\\\\Mozilla\\\\Firefox\\\\Profiles\\\\abc.default") + PrefsAfter);
  EXPECT_EQ(p.FirefoxRow->GetCurrentPath(), FirefoxDefault);
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(BrowserCachePageTest, ABrowserWithoutItsCacheTakesNoPartAndRaisesNoWarning) {
  InstallChrome(false);
  InstallFirefox(false);
  TheProcessFlags().SilentDefaultRun = true;
  // Built on the stack and never shown, with SilentDefaultRun set, so both calls run without a
  // dialog.
  TUiBrowserCache p(*form);
  p.RestoreDefaults();
  p.OptimizeToRamDisk(u"R:");
  // Neither browser part creates anything: no prefs.js, no profile folder, no cache folder and no
  // mklink; only the IEValue moves.
  EXPECT_FALSE(files().Exists(FirefoxRoaming + u"prefs.js")) << "no stray preference file";
  EXPECT_FALSE(files().Exists(FirefoxRoaming));
  EXPECT_FALSE(files().Exists(ChromeCache));
  EXPECT_TRUE(machine.simProcesses().Starts().empty()) << "no link made";
  EXPECT_EQ(IEValue(), u"R:\\ZtRamdiskRamdisk\\Opti\\Cache\\IE\\Temporary Internet Files");
}

TEST_F(BrowserCachePageTest, ApplyAsksMovesThePickedFolderAndEndsWithTheNotice) {
  InstallChrome();
  TUiBrowserCache& p = Show();
  machine.simShell().ChooseInBrowser(u"D:\\IECache");
  Click(p.InternetExplorerRow->ChangeToButton);
  // The folder browser opens in the parent of the stored, unexpanded cache folder.
  EXPECT_EQ(machine.simShell().Browses().back().initialFolder, u"%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\")
      << "the folder holding the cache folder";
  EXPECT_EQ(p.InternetExplorerRow->NewPathLabel->Caption(), u"D:\\IECache");
  EXPECT_TRUE(p.ApplyButton->Enabled());

  // Esc declines the confirmation, so this Apply writes nothing; its declined question becomes
  // dialogs[0].
  answers = {Esc};
  Click(p.ApplyButton);
  EXPECT_EQ(IEValue(), IEDefault) << "refused: nothing written";

  Click(p.ApplyButton);
  // The picked folder becomes the parent, and the cache's leaf name is appended to it.
  EXPECT_EQ(IEValue(), u"D:\\IECache\\Temporary Internet Files");
  EXPECT_TRUE(files().Exists(ChromeCache + u"\\data_0")) << "Chrome had no new folder";
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[1].title, u"Browser Cache relocation");
  EXPECT_EQ(dialogs[1].message,
            u"Please make sure you have closed all web browsers before you start Browser Cache relocation.");
  EXPECT_EQ(dialogs[2].title, u"Apply Settings");
  EXPECT_EQ(dialogs[2].message, u"Modify complete.");
  EXPECT_FALSE(p.ApplyButton->Enabled());

  // The folder in force picked again is no change.
  machine.simShell().ChooseInBrowser(u"D:\\IECache");
  Click(p.InternetExplorerRow->ChangeToButton);
  EXPECT_FALSE(p.ApplyButton->Enabled());
}

TEST_F(BrowserCachePageTest, AFailedMoveIsNamedInTheWarningAndModifyCompleteStillFollows) {
  InstallChrome();
  InstallFirefox();
  // A Cache.bak already beside ChromeCache makes that move fail, while the FirefoxRow move still
  // goes through.
  files().MakeFolder(ChromeCache + u".bak");
  TUiBrowserCache& p = Show();
  machine.simShell().ChooseInBrowser(u"D:\\Chrome");
  Click(p.ChromeRow->ChangeToButton);
  machine.simShell().ChooseInBrowser(u"D:\\Firefox");
  Click(p.FirefoxRow->ChangeToButton);
  // Records the summary rows, so the test can check that only moves that happened are listed.
  StartSummary();
  Click(p.ApplyButton);

  EXPECT_FALSE(files().LinkTarget(ChromeCache).has_value()) << "Cache.bak was in the way";
  EXPECT_EQ(p.FirefoxRow->GetCurrentPath(), u"D:\\Firefox");
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[1].title, u"Warning");
  EXPECT_EQ(dialogs[1].message, u"Google Chrome" + Failure);
  EXPECT_EQ(dialogs[2].message, u"Modify complete.");
  EXPECT_EQ(SummaryRows(), std::vector<String>{u"Mozilla Firefox: D:\\Firefox"}) << "no row for what failed";
}

TEST_F(BrowserCachePageTest, ARunningBrowserKeepsItsCacheAndIsNamedBeforeAndAfter) {
  InstallChrome();
  InstallFirefox();
  // The name is given in upper case, yet the browser still counts as running.
  machine.simProcessList().Run(u"CHROME.EXE");
  TUiBrowserCache& p = Show();
  for (auto [row, folder] : {std::pair{p.InternetExplorerRow.get(), u"D:\\IECache"}, {p.ChromeRow.get(), u"D:\\Chrome"}}) {
    machine.simShell().ChooseInBrowser(String(folder));
    Click(row->ChangeToButton);
  }
  Click(p.ApplyButton);

  EXPECT_EQ(IEValue(), u"D:\\IECache\\Temporary Internet Files");
  EXPECT_FALSE(files().LinkTarget(ChromeCache).has_value());
  EXPECT_EQ(files().FileContents(ChromeCache + u"\\data_0"), "cached");
  ASSERT_EQ(dialogs.size(), 3u);
  // The question names running browsers before anything is done, and the later warning names the
  // same one.
  EXPECT_EQ(dialogs[0].message,
            u"Please make sure you have closed all web browsers before you start Browser Cache relocation. Still "
            u"running, so left as they are: Google Chrome.");
  EXPECT_EQ(dialogs[1].message, u"Google Chrome" + Failure + u" Still running: Google Chrome.");

  // The silent run does every other browser, then reports the one it left.
  machine.simProcessList().Run(u"firefox.exe");
  // In the silent run there are no dialogs: RestoreDefaults does every browser it can, then throws
  // one OperationError naming all it left.
  TheProcessFlags().SilentDefaultRun = true;
  try {
    p.RestoreDefaults();
    ADD_FAILURE() << "no error for the run's log";
  } catch (const OperationError& error) {
    EXPECT_EQ(error.Message(), u"Google Chrome, Mozilla Firefox" + Failure +
                                   u" Still running: Google Chrome, Mozilla Firefox.");
  }
  EXPECT_EQ(IEValue(), IEDefault);
  // That browser was running, so prefs.js keeps D:\Old.
  EXPECT_EQ(files().FileContents(FirefoxPrefs), PrefsBefore + CacheLine("D:\\\\Old") + PrefsAfter);
}

TEST_F(BrowserCachePageTest, WithoutAProcessListTheMovesGoAhead) {
  InstallChrome();
  machine.simProcessList().Run(u"chrome.exe");
  // The process snapshot fails, so no browser counts as running and the move goes ahead despite
  // chrome.exe.
  machine.simProcessList().FailSnapshots(ERROR_ACCESS_DENIED);
  TUiBrowserCache& p = Show();
  p.OptimizeToRamDisk(u"R:");
  EXPECT_EQ(files().LinkTarget(ChromeCache), u"R:\\ZtRamdiskRamdisk\\Opti\\Cache\\Chrome");
  EXPECT_TRUE(dialogs.empty());
}

}  // namespace

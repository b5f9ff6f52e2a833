/*
 * Builds the Browser Cache page's three rows and moves browser caches on Apply, on restore and
 * during an Auto Optimization. Browsers() pairs each row with callbacks that look up, read and
 * move its cache. RefreshRow reads through them, and ApplyBrowserSettings walks the pairs in row
 * order: it skips rows without a new folder or whose browser runs, moves the rest and re-reads
 * each row to see whether the folder took. Rows of missing browsers sit at (9999, 9999) with empty
 * paths.
 */
#include "ui/pages/UiBrowserCache.h"

#include <functional>

#include "browser/BrowserDetection.h"
#include "browser/ChromeCache.h"
#include "browser/FirefoxCache.h"
#include "browser/FirefoxProfile.h"
#include "browser/IECache.h"
#include "browser/PreferenceFile.h"
#include "gui/BrowseForFolder.h"
#include "ramdisk/RamDiskQueries.h"
#include "shell/OptimizationTarget.h"
#include "shell/OptimizedMarker.h"
#include "shell/ProcessFlags.h"
#include "shell/SysMessage.h"
#include "shell/SysSummary.h"
#include "system/OperationError.h"
#include "system/RunningPrograms.h"
#include "system/ZtMultiLang.h"
#include "ui/pages/PageHelpers.h"

namespace {

constexpr int RowLeft = 43;
constexpr int FirstRowTop = 43;
constexpr int RowSpacing = 106;
constexpr int AbsentRowAt = 9999;

const String FailureSentence =
    u" Browser Cache relocation failed. Please make sure you have closed all your web browsers and try again.";

// Example: {"Chrome", "Firefox"} gives "Chrome, Firefox"; an empty list gives an empty string.
String Joined(const std::vector<String>& names) {
  String text;
  for (const String& name : names) text += (text.empty() ? u"" : u", ") + name;
  return text;
}

}  // namespace

// One row with how its browser's cache is found, read and moved.
struct TUiBrowserCache::Browser {
  TUiChangeDir& row;
  // Program name matched against the running programs, so that a running browser's cache is left
  // alone.
  const char16_t* executable;
  // Whether the cache can be found now, so that it can be read and moved.
  std::function<bool()> found;
  // The folder the browser uses now, written into the row as its current path.
  std::function<String()> folderInForce;
  // Writes the browser's setting for the given folder, which is the row's new path plus Suffix.
  std::function<void(const String&)> move;
};

TUiBrowserCache::TUiBrowserCache(PageHost& host) : TUiBase(host, u"icons\\browser.png") {
  DescriptionLabel->SetCaption(Translate("BROWSER_DESC"));
  CommentLabel->SetCaption(Translate("BROWSER_COMMENT"));

  int top = FirstRowTop;
  InternetExplorerRow = std::make_unique<TUiChangeDir>(ContentPanel, RowLeft, top);
  InternetExplorerRow->NameLabel->SetCaption(u"Internet Explorer");
  InternetExplorerRow->DefaultPath = IEDefaultCacheBase;
  InternetExplorerRow->Suffix = IECacheSuffix;
  InternetExplorerRow->OwnerPage = this;
  top += RowSpacing;

  // `top` is captured by reference and only advances for an installed browser, so Firefox's row
  // takes Chrome's place when Chrome is absent; absent rows keep an empty name and DefaultPath.
  auto makeRow = [&](const String& fragment, const String& name, const String& defaultPath) {
    if (!IsBrowserInstalled(fragment)) return std::make_unique<TUiChangeDir>(ContentPanel, AbsentRowAt, AbsentRowAt);
    auto row = std::make_unique<TUiChangeDir>(ContentPanel, RowLeft, top, true);
    row->NameLabel->SetCaption(name);
    row->DefaultPath = defaultPath;
    row->OwnerPage = this;
    top += RowSpacing;
    return row;
  };
  ChromeRow = makeRow(ChromeNameFragment, u"Google Chrome", ChromeCacheFolder());
  FirefoxRow = makeRow(FirefoxNameFragment, u"Mozilla Firefox", FirefoxDefaultCacheFolder());

  for (TUiChangeDir* row : {InternetExplorerRow.get(), ChromeRow.get(), FirefoxRow.get()}) {
    row->ChangeToButton->OnClick = TNotifyEvent([this, row](TObject*) { ChangeToButtonClick(*row); });
  }
  ApplyButton->OnClick = TNotifyEvent(this, &TUiBrowserCache::ApplyButtonClick);
  HookMainWindowRepaint(*ContentPanel, host);
}

std::vector<TUiBrowserCache::Browser> TUiBrowserCache::Browsers() {
  // Built anew on each call, and the callbacks read the machine each time they run, so every check
  // sees the present state.
  return {
      {*InternetExplorerRow, InternetExplorerExecutable, [] { return ReadIECacheDir().keyOpened; },
       [] { return ReadIECacheDir().folder; }, &SetIECacheDir},
      {*ChromeRow, ChromeExecutable,
       [] { return IsBrowserInstalled(ChromeNameFragment) && ReadChromeCacheDir().exists; },
       [] { return ReadChromeCacheDir().folder; }, [](const String& target) { SetChromeCacheDir(target); }},
      {*FirefoxRow, FirefoxExecutable, [] { return IsBrowserInstalled(FirefoxNameFragment) && FirefoxHasProfile(); },
       [] {
         // An empty Firefox setting stands for its default cache folder.
         const String folder = ReadFirefoxCacheDir();
         return folder.empty() ? FirefoxDefaultCacheFolder() : folder;
       },
       &SetFirefoxCacheDir},
  };
}

void TUiBrowserCache::RefreshRow(const Browser& browser) {
  const bool found = browser.found();
  // A cache that cannot be found leaves the row's previous current path in place.
  if (found) browser.row.SetCurrentPath(browser.folderInForce());
  browser.row.SetEnabled(found);
  browser.row.NewPathLabel->SetCaption(u"");
}

void TUiBrowserCache::ShowPage(bool visible) {
  TUiBase::ShowPage(visible);
  if (!visible) return;
  for (const Browser& browser : Browsers()) RefreshRow(browser);
  ApplyButton->SetEnabled(false);
}

bool TUiBrowserCache::HasPendingChanges() {
  return Visible() && (InternetExplorerRow->IsChanged() || ChromeRow->IsChanged() || FirefoxRow->IsChanged());
}

void TUiBrowserCache::RestoreDefaults() {
  // Absent rows have an empty DefaultPath, so resetting them leaves nothing for
  // ApplyBrowserSettings to do.
  for (TUiChangeDir* row : {InternetExplorerRow.get(), ChromeRow.get(), FirefoxRow.get()}) row->ResetToDefaultPath();
  ApplyBrowserSettings();
}

void TUiBrowserCache::OptimizeToRamDisk(const String& ramDiskRoot) {
  const String base = RamDiskTargetFolder(ramDiskRoot, u"\\Cache");
  // Internet Explorer always gets a new folder; ApplyBrowserSettings skips it when its cache key
  // cannot be opened.
  InternetExplorerRow->NewPathLabel->SetCaption(base + u"\\IE");
  if (IsBrowserInstalled(ChromeNameFragment) && ReadChromeCacheDir().exists) {
    ChromeRow->NewPathLabel->SetCaption(base + u"\\Chrome");
    ForceFolder(base + u"\\Chrome");
  }
  // Firefox makes its cache folder itself.
  if (IsBrowserInstalled(FirefoxNameFragment)) FirefoxRow->NewPathLabel->SetCaption(base + u"\\Firefox");
  ApplyBrowserSettings();
}

void TUiBrowserCache::ApplyBrowserSettings() {
  // When the running programs cannot be listed, no browser counts as running and every pending
  // cache is moved.
  const std::optional<std::vector<String>> running = RunningProgramNames();
  std::vector<String> notMoved;
  std::vector<String> stillRunning;
  for (const Browser& browser : Browsers()) {
    TUiChangeDir& row = browser.row;
    if (row.NewPathLabel->Caption().empty()) continue;
    // A cache that cannot be found has nothing to move, and no preference
    // file or folder is made for it.
    if (!browser.found()) {
      RefreshRow(browser);
      continue;
    }
    const String name = row.NameLabel->Caption();
    const String requested = row.NewPathLabel->Caption() + row.Suffix;
    if (running && IsProgramAmong(browser.executable, *running)) {
      stillRunning.push_back(name);
      notMoved.push_back(name);
      RefreshRow(browser);
      continue;
    }
    browser.move(requested);
    RefreshRow(browser);
    // The folder read back must equal the requested one character for character, or the browser is
    // reported as not moved.
    if (row.GetCurrentPath() != requested) {
      notMoved.push_back(name);
    } else {
      AddSummaryRow(name, requested, OptimizationTargetKind);
    }
  }
  SetOptimizedMarker(false);
  ApplyButton->SetEnabled(false);
  if (notMoved.empty()) return;

  String warning = Joined(notMoved) + FailureSentence;
  if (!stillRunning.empty()) warning += u" Still running: " + Joined(stillRunning) + u".";
  // The exception comes only after every row was refreshed and Apply was disabled, so the rows
  // already show what is in force.
  if (TheProcessFlags().SilentDefaultRun) throw OperationError(warning);
  ShowInfoDialog(u"Warning", warning);
}

std::vector<String> TUiBrowserCache::RunningPendingBrowsers() {
  std::vector<String> names;
  const std::optional<std::vector<String>> running = RunningProgramNames();
  // Without a list of running programs no names are returned, and the confirmation gives only the
  // general advice.
  if (!running) return names;
  for (const Browser& browser : Browsers()) {
    if (browser.row.IsChanged() && IsProgramAmong(browser.executable, *running)) {
      names.push_back(browser.row.NameLabel->Caption());
    }
  }
  return names;
}

void TUiBrowserCache::ApplyButtonClick(TObject*) {
  String message = u"Please make sure you have closed all web browsers before you start Browser Cache relocation.";
  const std::vector<String> running = RunningPendingBrowsers();
  if (!running.empty()) message += u" Still running, so left as they are: " + Joined(running) + u".";
  // Only a result of 1 goes on; any other answer leaves every row pending.
  if (ShowConfirmDialog(u"Browser Cache relocation", message) != 1) return;
  ApplyBrowserSettings();
  // Also right after a warning.
  ShowInfoDialog(u"Apply Settings", u"Modify complete.");
}

// The Internet Explorer row's folder ends in the cache's own folder name;
// the picker opens on the folder that holds it.
void TUiBrowserCache::ChangeToButtonClick(TUiChangeDir& row) {
  String initial = row.GetCurrentPath();
  // Example: "C:\x\INetCache" opens at "C:\x\"; a path without a separator gives an empty start
  // folder.
  if (&row == InternetExplorerRow.get()) initial = initial.substr(0, initial.rfind(u'\\') + 1);
  const String chosen = BrowseForFolder(MainWindowHandle, u"", initial);
  // Unlike ChooseNewFolder, any choice is taken, even the current folder; cancelling keeps the
  // previous new folder.
  if (!chosen.empty()) row.NewPathLabel->SetCaption(chosen);
  UpdateApplyButton();
}

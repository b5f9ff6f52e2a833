// TUiBrowserCache: the Browser Cache page. One folder row each for Internet
// Explorer, Google Chrome and Mozilla Firefox; Apply moves the caches whose
// rows have a new folder, reads the folders back and warns about every
// browser whose cache did not end up where it was asked to be. A browser that
// is running keeps its cache where it is: it rewrites the folder and its
// preferences while it runs, so a move under it would lose them. The page
// owns its rows; the content panel owns their controls.
#pragma once

#include <memory>
#include <vector>

#include "ui/pages/UiBase.h"
#include "ui/pages/UiChangeDir.h"

class TUiBrowserCache : public TUiBase {
 public:
  // A browser that is not installed still gets a row, off the panel at
  // (9999, 9999) with empty texts, which never takes part in a move.
  explicit TUiBrowserCache(PageHost& host);

  void ShowPage(bool visible) override;
  bool HasPendingChanges() override;
  void RestoreDefaults() override;
  void OptimizeToRamDisk(const String& ramDiskRoot) override;

  // Moves the cache of every row with a new folder, in the rows' order, and
  // warns about those that failed or were left alone while running. In a
  // silent run the warning becomes the error the run logs, raised once every
  // row is done.
  void ApplyBrowserSettings();

  std::unique_ptr<TUiChangeDir> InternetExplorerRow;
  std::unique_ptr<TUiChangeDir> ChromeRow;
  std::unique_ptr<TUiChangeDir> FirefoxRow;

 private:
  struct Browser;
  std::vector<Browser> Browsers();
  // Reads the folder in force into the row and empties its new folder. A
  // browser whose cache cannot be found now has its row disabled.
  void RefreshRow(const Browser& browser);
  // The names of the rows with a new folder whose browser runs now.
  std::vector<String> RunningPendingBrowsers();
  void ApplyButtonClick(TObject*);
  void ChangeToButtonClick(TUiChangeDir& row);
};

// TUiSystemSetting: the System tab. Four rows, each read from the machine
// whenever the page is shown: hibernation, the page files (with the fixed
// drives they may lie on and "Auto"), the time stamps and the place of the
// Windows Search index. Its content is taller than the page's frame, so the
// page scrolls its content panel with a scroll bar on the host window, at
// window coordinates. The host owns the frame and that scroll bar; the page
// owns its rows.
#pragma once

#include <memory>

#include "framework/StringList.h"
#include "gui/GsCustomSlider.h"
#include "tuning/SearchIndex.h"
#include "ui/pages/UiBase.h"
#include "ui/pages/UiChangeDir.h"
#include "ui/pages/UiOnOffItem.h"
#include "ui/pages/UiOnOffItemWithList.h"

class TUiSystemSetting : public TUiBase {
 public:
  // The height of all rows on the content panel.
  static constexpr int PageContentHeight = 515;

  explicit TUiSystemSetting(PageHost& host);

  void ShowPage(bool visible) override;
  bool HasPendingChanges() override;
  void RestoreDefaults() override;
  // Moves the index to the target's "\SearchIdx" folder, made first, and
  // turns hibernation, page files and time stamps off.
  void OptimizeToRamDisk(const String& ramDiskRoot) override;

  // Writes every row, in the order Hibernate, Page Files, Search Index,
  // Timestamp, adds a summary row for each and reads each back. The index
  // moves only when a new folder is pending; a move that does not happen is
  // told in a notice (in a silent run it ends the apply with its reason,
  // after the other rows).
  void ApplySystemSettings();

  void DetectHibernate();
  void DetectPageFiles();
  void DetectSearchIndex();
  void DetectTimestamp();

  std::unique_ptr<TUiOnOffItem> HibernateItem;
  std::unique_ptr<TUiOnOffItemWithList> PageFilesItem;
  std::unique_ptr<TUiChangeDir> SearchIndexItem;
  std::unique_ptr<TUiOnOffItem> TimestampItem;
  // The drive rows offered for page files, "C:\[label]".
  TStringList FixedDrives;
  // Pixels of content per unit of scroll position, and the pixels the
  // content is scrolled up by now.
  int ScrollStep = 0;
  int ScrollOffset = 0;
  int ContentHeight = PageContentHeight;
  bool ScrollBarNeeded = false;
  ZtVerticalScrollBar* ScrollBar = nullptr;

 private:
  void UpdateScrollRange();
  void ScrollBarChange(TObject*);
  void ApplyButtonClick(TObject*);
  void SwitchClick(TObject* sender);
  void HibernateDefaultClick(TObject*);
  void TimestampDefaultClick(TObject*);
  void PageFilesSwitchChanged(TObject* = nullptr);
  void PageFilesAutoChanged(TObject* = nullptr);
  void PageFilesDefaultClick(TObject*);
  void PageFilesRowClick(TObject*) { UpdateApplyButton(); }
  void SearchIndexChangeToClick(TObject*);
  void ReportIndexNotMoved(SearchIndexMoveResult result);
};

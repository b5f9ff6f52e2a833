// TUiOnOffItemWithList: an on/off row with a framed, scrollable list of
// tick rows to its right and one more tick box ("Auto" on the System page)
// under the list. The rows are children of the list panel; scrolling moves
// every one of them, so the composed window and the clicks agree on where a
// row is. The item owns its rows; the panels own their controls.
#pragma once

#include <memory>
#include <vector>

#include "gui/GsCustomSlider.h"
#include "gui/GsPanel.h"
#include "ui/pages/PageHost.h"
#include "ui/pages/UiCheckLabelItem.h"
#include "ui/pages/UiOnOffItem.h"

class TUiOnOffItemWithList : public TUiOnOffItem {
 public:
  static constexpr int RowHeight = 30;
  static constexpr int RowsTop = 6;
  static constexpr int RowsLeft = 8;

  TUiOnOffItemWithList(TWinControl* panel, int x, int y, PageHost& host);
  ~TUiOnOffItemWithList();

  bool IsChanged() const;
  // Replaces the rows, one per text, unticked, and shows the list's top.
  void SetRows(const std::vector<String>& texts);
  // Shows the scroll bar when `contentHeight` exceeds the list panel.
  void UpdateScrollRange(int contentHeight);
  void SetListEnabled(bool enabled);

  gs::GsImage* ListFrameImage = nullptr;
  gs::GsPanel* ListPanel = nullptr;
  std::unique_ptr<TUiCheckLabelItem> ExtraCheck;
  bool AppliedExtra = false;
  std::vector<std::unique_ptr<TUiCheckLabelItem>> Rows;
  // Pixels of content per unit of scroll position, and the pixels the rows
  // are scrolled up by now.
  float ScrollStep = 0;
  float ScrollOffset = 0;
  int ContentHeight = 0;
  ZtVerticalScrollBar* ScrollBar = nullptr;

 private:
  void ScrollBarChange(TObject* sender);
  void RemoveRows();

  PageHost& host_;
};

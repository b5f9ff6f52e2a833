/*
 * Builds the list half of an on/off row and keeps its tick rows scrolled and enabled in step with
 * the switch. The constructor lays out the frame image, a panel inset inside it, the extra tick
 * box under that panel and a scroll bar against the frame's right edge. SetRows rebuilds the rows
 * as children of the panel and calls UpdateScrollRange, which resets the scroll state.
 * ScrollBarChange then moves every panel child by the difference between the new offset and the
 * old one.
 */
#include "ui/pages/UiOnOffItemWithList.h"

#include <algorithm>

#include "gui/ControlBuilders.h"
#include "ui/pages/PageHelpers.h"

namespace {

constexpr int FrameBorder = 2;
constexpr int ExtraCheckGap = 11;
constexpr int ScrollBarInset = 27;

}  // namespace

TUiOnOffItemWithList::TUiOnOffItemWithList(TWinControl* panel, int x, int y, PageHost& host)
    : TUiOnOffItem(panel, x, y, true), host_(host) {
  ListFrameImage = gs::BuildImage(panel, x + 444, y, u"combo box\\BG.png");

  ListPanel = new gs::GsPanel(panel);
  ListPanel->SetParent(panel);
  // The panel is the frame minus a 2-pixel border on each side. It is clamped at 0, so a small
  // image never gives a negative size.
  const int width = std::max(ListFrameImage->Width() - 2 * FrameBorder, 0);
  const int height = std::max(ListFrameImage->Height() - 2 * FrameBorder, 0);
  ListPanel->Appearance().Unchecked().SetImage(gs::Raised, TBitmap(width, height, pf32bit));
  ListPanel->SetInputBkgnd(&ListFrameImage->Picture());
  ListPanel->SetBounds(ListFrameImage->Left() + FrameBorder, ListFrameImage->Top() + FrameBorder, width, height);

  ExtraCheck = std::make_unique<TUiCheckLabelItem>(panel, ListPanel->Left(),
                                                   ListPanel->Top() + ListPanel->Height() + ExtraCheckGap);

  ScrollBar = gs::BuildScrollBar(panel, ListFrameImage->Left() + ListFrameImage->Width() - ScrollBarInset, y + 1,
                                 std::max(ListFrameImage->Height() - 2, 0));
  ScrollBar->SetInputBkgnd(&ListFrameImage->Picture());
  ScrollBar->OnChange = TNotifyEvent(this, &TUiOnOffItemWithList::ScrollBarChange);
  ScrollBar->SetVisible(true);

  HookMainWindowRepaint(*ListPanel, host_);
}

TUiOnOffItemWithList::~TUiOnOffItemWithList() = default;

bool TUiOnOffItemWithList::IsChanged() const {
  // The item counts as changed when the switch, the extra tick or any list row differs from what
  // was last read.
  if (TUiOnOffItem::IsChanged() || ExtraCheck->CheckBox->Checked() != AppliedExtra) return true;
  return std::any_of(Rows.begin(), Rows.end(), [](const auto& row) { return row->IsChanged(); });
}

void TUiOnOffItemWithList::RemoveRows() {
  for (const auto& row : Rows) {
    // These controls are children of ListPanel, so they are deleted here; otherwise they would
    // stay on the panel after their rows are gone.
    delete row->CheckBox;
    delete row->Label;
  }
  Rows.clear();
}

void TUiOnOffItemWithList::SetRows(const std::vector<String>& texts) {
  RemoveRows();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Row i sits at RowsTop + i * RowHeight, so row 2 is at 6 + 60 = 66.
    auto row = std::make_unique<TUiCheckLabelItem>(ListPanel, RowsLeft, static_cast<int>(i) * RowHeight + RowsTop);
    row->Label->SetCaption(texts[i]);
    Rows.push_back(std::move(row));
  }
  // Five rows give 5 * 30 + 6 = 156 pixels.
  UpdateScrollRange(static_cast<int>(texts.size()) * RowHeight + RowsTop);
  HookMainWindowRepaint(*ListPanel, host_);
}

// The bar's Max stands for the list's top; every unit below it scrolls the
// rows up by ScrollStep pixels. A content that exceeds the panel by less
// than one percent still gets a Max of 1, so the last row can be reached.
void TUiOnOffItemWithList::UpdateScrollRange(int contentHeight) {
  ScrollStep = 0;
  ScrollOffset = 0;
  const int panelHeight = ListPanel->Height();
  if (panelHeight < contentHeight) {
    ContentHeight = contentHeight;
    const int hidden = contentHeight - panelHeight;
    // Example: a 100-pixel panel and 156 pixels of content give hidden 56, max 5600 / 156 = 35 and
    // a step of 56 / 35 = 1.6.
    const int max = std::max(hidden * 100 / contentHeight, 1);
    ScrollStep = static_cast<float>(hidden) / static_cast<float>(max);
    ScrollBar->InitParam(max, 0, max);
    ScrollBar->SetVisible(true);
  } else {
    ScrollBar->SetVisible(false);
  }
}

void TUiOnOffItemWithList::ScrollBarChange(TObject*) {
  // With the example above, position 35 gives 0 and position 0 gives 35 * 1.6 = 56, which is all
  // of the hidden content.
  const int target = static_cast<int>(static_cast<float>(ScrollBar->Max() - ScrollBar->Position()) * ScrollStep);
  // Only the change from the current offset is applied, so repeated events never move the rows
  // twice.
  const int dy = static_cast<int>(ScrollOffset) - target;
  if (dy == 0) return;
  for (int i = 0; i < ListPanel->ControlCount(); ++i) {
    TControl* child = ListPanel->Controls(i);
    child->SetTop(child->Top() + dy);
  }
  ScrollOffset = static_cast<float>(target);
  ListPanel->Invalidate();
}

void TUiOnOffItemWithList::SetListEnabled(bool enabled) {
  ListPanel->SetEnabled(enabled);
  // A hidden bar, shown when the list fits its panel, is left as it is.
  if (ScrollBar->Visible()) ScrollBar->SetEnabled(enabled);
  for (const auto& row : Rows) row->SetEnabled(enabled);
}

/*
 * Runs the System page. It has four rows: the hibernation switch, the page-file switch with its
 * drive list and Auto tick, the search index folder and the timestamp switch. Each row is read
 * from the machine whenever the page is shown, and ApplySystemSettings writes them in that same
 * order. Every read records the state as applied, so each item's IsChanged compares the controls
 * with what the machine held. The content panel scrolls with a bar that lives on the host window
 * and moves all the panel's children. Auto Optimization and Restore Defaults set the controls and
 * go through the same apply path.
 */
#include "ui/pages/UiSystemSetting.h"

#include <algorithm>
#include <vector>

#include "gui/ControlBuilders.h"
#include "ramdisk/RamDiskQueries.h"
#include "shell/OptimizationTarget.h"
#include "shell/OptimizedMarker.h"
#include "shell/ProcessFlags.h"
#include "shell/SysMessage.h"
#include "shell/SysSummary.h"
#include "system/OperationError.h"
#include "system/ZtMultiLang.h"
#include "tuning/Hibernation.h"
#include "tuning/PageFiles.h"
#include "tuning/TimeStamps.h"
#include "ui/pages/PageHelpers.h"

namespace {

constexpr int RowsLeft = 43;
constexpr int HibernateTop = 33;
constexpr int PageFilesTop = 139;
constexpr int TimestampTop = 283;
constexpr int SearchIndexTop = 379;
// The search index row's description takes two lines.
constexpr int SearchIndexOffset = 40;
constexpr int DescriptionWidth = 500;
// Beside the drive list.
constexpr int PageFilesDescriptionWidth = 310;
constexpr int DescriptionHeight = 70;
// The page's scroll bar, on the host window, inside the frame's right edge.
constexpr int ScrollBarLeft = 727;
constexpr int ScrollBarTop = 193;
constexpr int ScrollBarHeight = 374;

const String Optimized = u"Optimized";
// The kind of a summary row that names no folder: the plain tick.
constexpr int SettingKind = 1;
const String ApplyTitle = u"Apply Settings";
const String ApplyQuestion = u"New settings will take effect after you restart your computer. Apply these settings now?";
const String RestartQuestion = u"Restart your computer to apply new settings?";

// A fixed 70-pixel-high box of the given width makes long translations wrap instead of stretching
// the label.
void Describe(TUiOnOffItem& item, const String& name, const char* textId, int width) {
  item.NameLabel->SetCaption(name);
  gs::GsLabel& description = *item.DescriptionLabel;
  description.SetAutoSize(false);
  description.SetWordWrap(true);
  description.SetBounds(description.Left(), description.Top(), width, DescriptionHeight);
  description.SetCaption(Translate(textId));
}

// The switch and what the page records as in force.
void ShowSwitchState(TUiOnOffItem& item, bool on) {
  // Setting AppliedOn together with the switch leaves the row unchanged right after a read.
  item.Switch->SetChecked(on);
  item.AppliedOn = on;
  TUiBase::UpdateSwitchCaption(*item.Switch);
}

}  // namespace

TUiSystemSetting::TUiSystemSetting(PageHost& host) : TUiBase(host, u"icons\\system.png") {
  DescriptionLabel->SetCaption(Translate("SYSTEM_DESC"));

  HibernateItem = std::make_unique<TUiOnOffItem>(ContentPanel, RowsLeft, HibernateTop);
  Describe(*HibernateItem, u"Hibernate", "HIBERNATE_DESC", DescriptionWidth);
  PageFilesItem = std::make_unique<TUiOnOffItemWithList>(ContentPanel, RowsLeft, PageFilesTop, host);
  Describe(*PageFilesItem, u"Page Files", "PAGE_DESC", PageFilesDescriptionWidth);
  PageFilesItem->ExtraCheck->Label->SetCaption(u"Auto");
  SearchIndexItem = std::make_unique<TUiChangeDir>(ContentPanel, RowsLeft, SearchIndexTop, true, SearchIndexOffset);
  SearchIndexItem->NameLabel->SetCaption(u"Search Index");
  gs::GsLabel& indexDescription = *SearchIndexItem->DescriptionLabel;
  indexDescription.SetAutoSize(false);
  indexDescription.SetWordWrap(true);
  indexDescription.SetBounds(indexDescription.Left(), indexDescription.Top(), DescriptionWidth, DescriptionHeight);
  indexDescription.SetCaption(Translate("SEARCHINDEX_DESC"));
  SearchIndexItem->DefaultPath = DefaultSearchDataRoot();
  SearchIndexItem->OwnerPage = this;
  TimestampItem = std::make_unique<TUiOnOffItem>(ContentPanel, RowsLeft, TimestampTop, true);
  Describe(*TimestampItem, u"Timestamp", "TIMESTAMP_DESC", DescriptionWidth);

  // Hibernate and Timestamp share SwitchClick, which finds the clicked switch through the sender.
  HibernateItem->Switch->OnClick = TNotifyEvent(this, &TUiSystemSetting::SwitchClick);
  HibernateItem->DefaultButton->OnClick = TNotifyEvent(this, &TUiSystemSetting::HibernateDefaultClick);
  TimestampItem->Switch->OnClick = TNotifyEvent(this, &TUiSystemSetting::SwitchClick);
  TimestampItem->DefaultButton->OnClick = TNotifyEvent(this, &TUiSystemSetting::TimestampDefaultClick);
  PageFilesItem->Switch->OnClick = TNotifyEvent(this, &TUiSystemSetting::PageFilesSwitchChanged);
  PageFilesItem->ExtraCheck->CheckBox->OnClick = TNotifyEvent(this, &TUiSystemSetting::PageFilesAutoChanged);
  PageFilesItem->DefaultButton->OnClick = TNotifyEvent(this, &TUiSystemSetting::PageFilesDefaultClick);
  SearchIndexItem->ChangeToButton->OnClick = TNotifyEvent(this, &TUiSystemSetting::SearchIndexChangeToClick);
  ApplyButton->OnClick = TNotifyEvent(this, &TUiSystemSetting::ApplyButtonClick);
  HookMainWindowRepaint(*ContentPanel, host);

  // The bar is put on the host's page owner rather than on ContentPanel. ScrollBarChange moves
  // every ContentPanel child, so a bar on the panel would be moved as well. OnPainted has the host
  // window recomposed after each paint.
  ScrollBar = gs::BuildScrollBar(&host.PageOwner(), ScrollBarLeft, ScrollBarTop, ScrollBarHeight);
  ScrollBar->SetInputBkgnd(host.BackgroundPicture());
  ScrollBar->OnChange = TNotifyEvent(this, &TUiSystemSetting::ScrollBarChange);
  ScrollBar->OnPainted = TNotifyEvent([&host](TObject*) { host.RecomposeWindow(); });
  // The bar stays hidden until ShowPage shows it, and only when UpdateScrollRange found content
  // taller than the panel.
  ScrollBar->SetVisible(false);
  UpdateScrollRange();
}

// The bar's Max stands for the content's top; every unit below it scrolls
// the content up by ScrollStep whole pixels.
void TUiSystemSetting::UpdateScrollRange() {
  ScrollStep = 0;
  ScrollOffset = 0;
  const int panelHeight = ContentPanel->Height();
  // This flag is kept so that ShowPage shows the bar only when it is needed.
  ScrollBarNeeded = panelHeight < ContentHeight;
  if (!ScrollBarNeeded) return;
  const int hidden = ContentHeight - panelHeight;
  const int max = std::max(hidden * 100 / ContentHeight, 1);
  // Example: a 400-pixel panel and 500 pixels of content give hidden 100, max 10000 / 500 = 20 and
  // a step of 100 / 20 = 5.
  ScrollStep = hidden / max;
  ScrollBar->InitParam(max, 0, max);
}

void TUiSystemSetting::ScrollBarChange(TObject*) {
  // With that example, position 20 gives 0 and position 0 gives 20 * 5 = 100.
  const int target = (ScrollBar->Max() - ScrollBar->Position()) * ScrollStep;
  const int dy = ScrollOffset - target;
  if (dy == 0) return;
  // Every control on the panel moves by the change, row controls included, so where a row is drawn
  // and where it takes clicks stay the same.
  for (int i = 0; i < ContentPanel->ControlCount(); ++i) {
    TControl* child = ContentPanel->Controls(i);
    child->SetTop(child->Top() + dy);
  }
  ScrollOffset = target;
  ContentPanel->Invalidate();
}

void TUiSystemSetting::ShowPage(bool visible) {
  TUiBase::ShowPage(visible);
  // The bar is not a child of the page's panel, so it is shown and hidden here together with the
  // page.
  if (ScrollBarNeeded) ScrollBar->SetVisible(visible);
  if (!visible) return;
  // All rows are read again each time the page is shown, so changes made outside the program
  // appear and every row starts out unchanged.
  DetectHibernate();
  DetectPageFiles();
  DetectSearchIndex();
  DetectTimestamp();
  ApplyButton->SetEnabled(false);
}

// Only the visible page counts, so a hidden page never reports pending changes.
bool TUiSystemSetting::HasPendingChanges() {
  return Visible() && (HibernateItem->IsChanged() || PageFilesItem->IsChanged() || SearchIndexItem->IsChanged() ||
                       TimestampItem->IsChanged());
}

void TUiSystemSetting::DetectHibernate() { ShowSwitchState(*HibernateItem, IsHibernationOn()); }

void TUiSystemSetting::DetectTimestamp() { ShowSwitchState(*TimestampItem, ReadTimestampState()); }

void TUiSystemSetting::DetectSearchIndex() {
  // When no folder is read, the shown path stays as it was. The pending new folder is cleared
  // either way.
  if (std::optional<String> folder = CurrentSearchIndexFolder()) SearchIndexItem->SetCurrentPath(*folder);
  SearchIndexItem->NewPathLabel->SetCaption(u"");
}

// "Auto" is read anew each time, like the switch: kept from before, an
// abandoned tick would be recorded as in force and the next Apply of any
// row would turn page files on chosen drives into automatic ones.
void TUiSystemSetting::DetectPageFiles() {
  TUiOnOffItemWithList& item = *PageFilesItem;
  BuildFixedDriveList(FixedDrives);
  std::vector<String> rows;
  for (int i = 0; i < FixedDrives.Count(); ++i) rows.push_back(FixedDrives.Strings(i));
  item.SetRows(rows);
  const std::uint32_t mask = ReadPageFileDriveMask();
  for (const auto& row : item.Rows) {
    // The first character of a caption is taken as its drive letter, and bit (letter - 'A') of the
    // mask ticks it. For 'C' that is bit 2, value 4. A caption not starting with A to Z stays
    // unticked.
    const char16_t letter = row->Label->Caption()[0];
    const bool ticked = letter >= u'A' && letter <= u'Z' && (mask & (1u << (letter - u'A')));
    row->CheckBox->SetChecked(ticked);
    row->AppliedChecked = ticked;
    // The handler is attached again because SetRows created new rows.
    row->CheckBox->OnClick = TNotifyEvent(this, &TUiSystemSetting::PageFilesRowClick);
  }

  const std::optional<std::vector<String>> entries = ReadPageFileEntries();
  // When the entries cannot be read, the switch, Auto and their applied values keep their earlier
  // state, while the drive ticks are already refreshed.
  if (!entries) return;
  item.Switch->SetChecked(!entries->empty());
  // Auto is ticked only when the first entry begins with "?".
  item.ExtraCheck->CheckBox->SetChecked(!entries->empty() && entries->front().starts_with(u"?"));
  // The enabling logic runs before AppliedOn and AppliedExtra are recorded, so they hold the
  // controls' state after it.
  PageFilesSwitchChanged();
  item.AppliedOn = item.Switch->Checked();
  item.AppliedExtra = item.ExtraCheck->CheckBox->Checked();
}

void TUiSystemSetting::PageFilesSwitchChanged(TObject*) {
  // Auto can be changed only while the switch is on. The list is then enabled only while Auto is
  // clear.
  PageFilesItem->ExtraCheck->SetEnabled(PageFilesItem->Switch->Checked());
  PageFilesAutoChanged();
}

void TUiSystemSetting::PageFilesAutoChanged(TObject*) {
  TUiOnOffItemWithList& item = *PageFilesItem;
  item.SetListEnabled(item.Switch->Checked() && !item.ExtraCheck->CheckBox->Checked());
  UpdateSwitchCaption(*item.Switch);
  UpdateApplyButton();
}

// Windows' default: one page file the system manages where it likes.
void TUiSystemSetting::PageFilesDefaultClick(TObject*) {
  // The Windows default is switch on, Auto on and no drive ticked. PageFilesSwitchChanged then
  // updates the enabling, the caption and the Apply button.
  PageFilesItem->Switch->SetChecked(true);
  PageFilesItem->ExtraCheck->CheckBox->SetChecked(true);
  for (const auto& row : PageFilesItem->Rows) row->CheckBox->SetChecked(false);
  PageFilesSwitchChanged();
}

void TUiSystemSetting::SwitchClick(TObject* sender) {
  UpdateSwitchCaption(*static_cast<gs::GsCheckBox*>(sender));
  UpdateApplyButton();
}

// The caption follows the switch here too, or a switch put back to the
// Windows default would still read "Optimized".
void TUiSystemSetting::HibernateDefaultClick(TObject*) {
  HibernateItem->Switch->SetChecked(true);
  SwitchClick(HibernateItem->Switch);
}

void TUiSystemSetting::TimestampDefaultClick(TObject*) {
  TimestampItem->Switch->SetChecked(true);
  SwitchClick(TimestampItem->Switch);
}

void TUiSystemSetting::SearchIndexChangeToClick(TObject*) {
  // Apply is updated afterwards, so a newly picked folder enables it.
  ChooseNewFolder(*SearchIndexItem, MainWindowHandle);
  UpdateApplyButton();
}

void TUiSystemSetting::RestoreDefaults() {
  // Each Default button runs the same handler a user click would. The result is then applied at
  // once, without the confirm dialogs of ApplyButtonClick.
  HibernateItem->DefaultButton->Click();
  PageFilesItem->DefaultButton->Click();
  SearchIndexItem->DefaultButton->Click();
  TimestampItem->DefaultButton->Click();
  ApplySystemSettings();
}

void TUiSystemSetting::OptimizeToRamDisk(const String& ramDiskRoot) {
  // The folder is created before it is named as the index's new place.
  const String indexFolder = RamDiskTargetFolder(ramDiskRoot, u"\\SearchIdx");
  ForceFolder(indexFolder);
  // An unchecked switch stands for the program's setting, so all three switched rows are
  // optimized.
  HibernateItem->Switch->SetChecked(false);
  PageFilesItem->Switch->SetChecked(false);
  // Where Windows Search keeps no index there is nothing to move, and nobody
  // to be told so in the middle of an Auto Optimization.
  SearchIndexItem->NewPathLabel->SetCaption(SearchDataRoot().empty() ? String() : indexFolder);
  TimestampItem->Switch->SetChecked(false);
  ApplySystemSettings();
}

// Each row is written, gets its summary row and is read back, so its applied state matches the
// machine before the next row starts.
void TUiSystemSetting::ApplySystemSettings() {
  SetHibernate(HibernateItem->Switch->Checked());
  AddSummaryRow(HibernateItem->NameLabel->Caption(), Optimized, SettingKind);
  DetectHibernate();

  TUiOnOffItemWithList& pageFiles = *PageFilesItem;
  TStringList chosenDrives;
  for (const auto& row : pageFiles.Rows) {
    // Drives are passed by their row captions. WritePageFileSettings gets them along with the
    // switch and Auto, whatever those are.
    if (row->CheckBox->Checked()) chosenDrives.Add(row->Label->Caption());
  }
  WritePageFileSettings(pageFiles.Switch->Checked(), pageFiles.ExtraCheck->CheckBox->Checked(), chosenDrives);
  AddSummaryRow(pageFiles.NameLabel->Caption(), Optimized, SettingKind);
  DetectPageFiles();

  std::optional<SearchIndexMoveResult> indexMove;
  const String indexFolder = SearchIndexItem->NewPathLabel->Caption();
  // An empty new-folder caption means no move was asked for; the index row is then neither moved,
  // summarized nor read again.
  if (!indexFolder.empty()) {
    indexMove = MoveSearchIndex(indexFolder);
    // The summary names only a folder the index is in now.
    if (*indexMove == SearchIndexMoveResult::Moved) {
      AddSummaryRow(SearchIndexItem->NameLabel->Caption(), indexFolder, OptimizationTargetKind);
    }
    DetectSearchIndex();
  }

  WriteTimestampState(TimestampItem->Switch->Checked());
  AddSummaryRow(TimestampItem->NameLabel->Caption(), Optimized, SettingKind);
  DetectTimestamp();

  SetOptimizedMarker(false);
  UpdateApplyButton();
  // The report comes last, so every other row is already written and read back when the dialog
  // shows or the silent run throws.
  if (indexMove && *indexMove != SearchIndexMoveResult::Moved) ReportIndexNotMoved(*indexMove);
}

// A silent run has nobody to tell: its log has the reason.
void TUiSystemSetting::ReportIndexNotMoved(SearchIndexMoveResult result) {
  const String reason = DescribeSearchIndexMove(result);
  // A silent run throws OperationError carrying the reason instead of showing a dialog.
  if (TheProcessFlags().SilentDefaultRun) throw OperationError(u"Search Index: " + reason);
  ShowInfoDialog(u"Search Index", reason);
}

void TUiSystemSetting::ApplyButtonClick(TObject*) {
  // Any answer other than 1 leaves every row unapplied.
  if (ShowConfirmDialog(ApplyTitle, ApplyQuestion) != 1) return;
  ApplySystemSettings();
  // Declining the restart still keeps the written settings, which take effect at the next restart.
  if (ShowConfirmDialog(ApplyTitle, RestartQuestion) == 1) RestartComputerIfAllowed();
}

/*
 * Shows and relocates the system TEMP and TMP folders through two folder rows. Showing reads both
 * variables into the rows. Apply and restore go through ApplyEnvironmentSettings, which writes
 * each row that has a new folder, records it in the summary and re-reads it. The new values take
 * effect after a restart, which the Apply button offers.
 */
#include "ui/pages/UiEnvironmentVariables.h"

#include "shell/OptimizationTarget.h"
#include "shell/OptimizedMarker.h"
#include "shell/ProcessFlags.h"
#include "shell/SysMessage.h"
#include "shell/SysSummary.h"
#include "system/ZtMultiLang.h"
#include "tuning/SystemTempFolders.h"
#include "ui/pages/PageHelpers.h"

namespace {

constexpr int RowsLeft = 43;
constexpr int TempTop = 43;
constexpr int TmpTop = 149;
const String TempVariable = u"TEMP";
const String TmpVariable = u"TMP";
const String ApplyTitle = u"Apply Settings";
const String ApplyQuestion = u"New settings will take effect after you restart your computer. Apply these settings now?";
const String RestartQuestion = u"Restart your computer to apply new settings?";

}  // namespace

TUiEnvironmentVariables::TUiEnvironmentVariables(PageHost& host) : TUiBase(host, u"icons\\environment.png") {
  DescriptionLabel->SetCaption(Translate("ENVIRON_DESC"));
  CommentLabel->SetCaption(Translate("ENVIRON_COMMENT"));
  TempItem = std::make_unique<TUiChangeDir>(ContentPanel, RowsLeft, TempTop);
  TmpItem = std::make_unique<TUiChangeDir>(ContentPanel, RowsLeft, TmpTop, true);
  TempItem->NameLabel->SetCaption(u"Temp");
  TmpItem->NameLabel->SetCaption(u"Tmp");
  for (TUiChangeDir* item : {TempItem.get(), TmpItem.get()}) {
    // Both rows propose the same default folder and share one click handler, which tells them
    // apart by the sending button.
    item->DefaultPath = DefaultTempFolder;
    item->OwnerPage = this;
    item->ChangeToButton->OnClick = TNotifyEvent(this, &TUiEnvironmentVariables::ChangeToClick);
  }
  ApplyButton->OnClick = TNotifyEvent(this, &TUiEnvironmentVariables::ApplyButtonClick);
  HookMainWindowRepaint(*ContentPanel, host);
}

void TUiEnvironmentVariables::ShowPage(bool visible) {
  TUiBase::ShowPage(visible);
  if (!visible) return;
  DetectTemp();
  DetectTmp();
  ApplyButton->SetEnabled(false);
}

bool TUiEnvironmentVariables::HasPendingChanges() {
  return Visible() && (TempItem->IsChanged() || TmpItem->IsChanged());
}

void TUiEnvironmentVariables::RestoreDefaults() {
  TempItem->ResetToDefaultPath();
  TmpItem->ResetToDefaultPath();
  ApplyEnvironmentSettings();
}

void TUiEnvironmentVariables::DetectTemp() { Detect(*TempItem, TempVariable); }

void TUiEnvironmentVariables::DetectTmp() { Detect(*TmpItem, TmpVariable); }

void TUiEnvironmentVariables::Detect(TUiChangeDir& item, const String& variable) {
  // When the variable cannot be read, the row keeps the current folder it showed before.
  if (std::optional<String> folder = ReadSystemTempFolder(variable)) item.SetCurrentPath(*folder);
  item.NewPathLabel->SetCaption(u"");
}

void TUiEnvironmentVariables::Apply(TUiChangeDir& item, const String& variable, const String& summaryName) {
  const String folder = item.NewPathLabel->Caption();
  if (folder.empty()) return;
  WriteSystemTempFolder(variable, folder);
  AddSummaryRow(summaryName, folder, OptimizationTargetKind);
  // Re-reading after the write shows the folder in force and empties the new path, so the row has
  // nothing pending afterwards.
  Detect(item, variable);
}

void TUiEnvironmentVariables::ApplyEnvironmentSettings() {
  Apply(*TempItem, TempVariable, u"System Temp");
  Apply(*TmpItem, TmpVariable, u"System Tmp");
  SetOptimizedMarker(false);
  ApplyButton->SetEnabled(false);
}

void TUiEnvironmentVariables::ChangeToClick(TObject* sender) {
  // Any sender other than the Temp row's button is taken as the Tmp row.
  ChooseNewFolder(sender == TempItem->ChangeToButton ? *TempItem : *TmpItem, MainWindowHandle);
  UpdateApplyButton();
}

void TUiEnvironmentVariables::ApplyButtonClick(TObject*) {
  if (ShowConfirmDialog(ApplyTitle, ApplyQuestion) != 1) return;
  ApplyEnvironmentSettings();
  // The restart is offered only after applying, and it needs the second question to return 1 as
  // well.
  if (ShowConfirmDialog(ApplyTitle, RestartQuestion) == 1) RestartComputerIfAllowed();
}

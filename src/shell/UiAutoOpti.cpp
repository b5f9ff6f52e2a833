/*
 * Runs the Auto Optimization tab's two actions. A click detaches both buttons' handlers and
 * disables the main window's tabs. Every early stop after a dialog returns to idle through
 * GiveBack. Default restores the pages and ends in FinishAutoOptimization(0). Optimize picks a
 * drive, starts a new summary list, takes a restore point and hands the page work to the main
 * window's animated run, passing FinishAutoOptimization(1) as its end step. An exception thrown by
 * the pages gives idle back before it travels on.
 */
#include "shell/UiAutoOpti.h"

#include <memory>
#include <vector>

#include "gui/ControlBuilders.h"
#include "ramdisk/RamDiskQueries.h"
#include "shell/MainWindow.h"
#include "shell/OptimizationTarget.h"
#include "shell/OptimizedMarker.h"
#include "shell/ProcessFlags.h"
#include "shell/SysMessage.h"
#include "shell/SysSummary.h"
#include "system/SystemRestorePoint.h"
#include "system/ZtMultiLang.h"
#include "tuning/TargetDrive.h"

namespace {

// Positions in the main window's client pixels; Default sits left of Apply on the same row.
constexpr int ButtonTop = 579;
constexpr int OptimizeLeft = 604;
constexpr int DefaultLeft = 468;
constexpr int TextLeft = 59;
constexpr int TitleTop = 147;
constexpr int DescriptionTop = 185;
constexpr int DescriptionWidth = 650;
constexpr int DescriptionHeight = 70;

constexpr char16_t AutoOptimizationTitle[] = u"Auto Optimization";
constexpr char16_t ApplySettingsTitle[] = u"Apply Settings";
constexpr char16_t RestorePointDescription[] = u"Vexa SSD Brisko optimization";

// Runs `action`; when it throws, `giveBack` runs before the exception goes on.
template <typename Action, typename GiveBack>
void GivingBackOnFailure(Action action, GiveBack giveBack) {
  // The bare throw rethrows the same exception object, so the caller's handler sees the original
  // error once idle state is back.
  try {
    action();
  } catch (...) {
    giveBack();
    throw;
  }
}

}  // namespace

// Both buttons share one image and one click handler; the tag set on each is what
// RunAutoOptimization branches on.
TUiAutoOpti::TUiAutoOpti(TfrmTunara& mainForm) : MainForm(mainForm) {
  const TBitmap* background = mainForm.BackgroundPicture();
  const String apply = Translate("Apply");
  OptimizeButton =
      new StateButton(&mainForm, apply, apply, u"Apply button\\applybutton", ButtonTop, OptimizeLeft, background);
  OptimizeButton->SetTag(OptimizeTag);
  const String restore = Translate("Default");
  DefaultButton =
      new StateButton(&mainForm, restore, restore, u"Apply button\\applybutton", ButtonTop, DefaultLeft, background);
  DefaultButton->SetTag(DefaultTag);
  TitleLabel = gs::BuildLabel(&mainForm, TextLeft, TitleTop, Translate("OPTI_TITLE"));
  DescriptionLabel = gs::BuildLabel(&mainForm, TextLeft, DescriptionTop, Translate("OPTI_DESC"));
  // Auto-size is turned off first so that the text wraps inside the fixed 650 by 70 box set next.
  DescriptionLabel->SetAutoSize(false);
  DescriptionLabel->SetBounds(TextLeft, DescriptionTop, DescriptionWidth, DescriptionHeight);
  DescriptionLabel->SetWordWrap(true);
  // Handlers are attached only once both buttons exist.
  SetClickHandlers(true);
}

void TUiAutoOpti::SetPageVisible(bool visible) {
  for (TControl* control : std::initializer_list<TControl*>{TitleLabel, DescriptionLabel, OptimizeButton, DefaultButton}) {
    control->SetVisible(visible);
  }
}

void TUiAutoOpti::ButtonClick(TObject* sender) { RunAutoOptimization(*static_cast<StateButton*>(sender)); }

void TUiAutoOpti::SetClickHandlers(bool attached) {
  // An empty TNotifyEvent detaches the handler, so clicks do nothing; this is what blocks a second
  // action while one runs.
  const TNotifyEvent handler = attached ? TNotifyEvent(this, &TUiAutoOpti::ButtonClick) : TNotifyEvent();
  OptimizeButton->OnClick = handler;
  DefaultButton->OnClick = handler;
}

void TUiAutoOpti::GiveBack() {
  MainForm.SetTabsEnabled(true);
  SetClickHandlers(true);
}

void TUiAutoOpti::RunAutoOptimization(StateButton& button) {
  // Handlers and tabs go before any dialog opens, so no click during a confirmation can start
  // another action. Any tag other than OptimizeTag takes the Default path.
  SetClickHandlers(false);
  MainForm.SetTabsEnabled(false);
  if (button.Tag() == OptimizeTag) {
    Optimize();
  } else {
    RestoreDefaults();
  }
}

void TUiAutoOpti::RestoreDefaults() {
  // Only an answer of 1 goes on; every other answer returns to idle.
  if (ShowConfirmDialog(ApplySettingsTitle,
                        u"Default settings will take effect after you restart your computer. Apply default settings "
                        u"now?. Please make sure you have closed all web browsers before you start "
                        u"Auto-optimization.") != 1) {
    GiveBack();
    return;
  }
  // If restoring throws, idle is given back and the marker and tab refresh are skipped.
  GivingBackOnFailure([this] { MainForm.RestoreAllPageDefaults(); }, [this] { GiveBack(); });
  // The marker goes before the tab is refreshed, so that it shows the
  // first frame and a live Optimize button whatever the pages left.
  SetOptimizedMarker(false);
  MainForm.RefreshAutoOptiTab();
  MainForm.RecomposeWindow();
  // 0 skips the summary, since a restore gathers no rows.
  FinishAutoOptimization(0);
}

void TUiAutoOpti::Optimize() {
  // RAM disks come first; data drives are looked up only when there is none, and the target kind
  // is set to match the list used.
  std::vector<String> drives;
  ListRamDiskDrives(drives);
  OptimizationTargetKind = RamDiskTarget;
  if (drives.empty()) {
    FindDataDrives(drives);
    OptimizationTargetKind = DataDriveTarget;
  }
  if (drives.empty()) {
    ShowInfoDialog(AutoOptimizationTitle,
                   u"Only Quillon Ruverad is available, please add either a data drive or create a RAMDisk and try "
                   u"again.");
    GiveBack();
    return;
  }
  // The extra question is asked only for a data drive.
  if (OptimizationTargetKind == DataDriveTarget &&
      ShowConfirmDialog(AutoOptimizationTitle,
                        u"Before Auto Optimization we recommend you to set up a  RAMDisk, would you like to continue "
                        u"anyway?") != 1) {
    GiveBack();
    return;
  }
  // No page is ever given an empty drive: without a drive that has room
  // (or one that answers), nothing is changed.
  const String target = DriveWithMostFreeSpace(drives);
  if (target.empty()) {
    ShowInfoDialog(AutoOptimizationTitle,
                   u"No free space could be found on the RAM disk or data drive. Free some space and try again.");
    GiveBack();
    return;
  }
  // The new list is started before the final question, so declining leaves it empty.
  ClearSummaryRows();
  BeginSummaryRows();
  if (ShowConfirmDialog(ApplySettingsTitle,
                        u"New settings will take effect after you restart your computer. Apply these settings now?. "
                        u"Please make sure you have closed all web browsers before you start Auto-optimization.") !=
      1) {
    GiveBack();
    return;
  }

  // Taken before anything changes and ended once the pages are done, also
  // when one of them fails; without System Restore the work goes on.
  auto restorePoint = std::make_unique<SystemRestorePoint>();
  const bool created = restorePoint->Begin(RestorePointDescription);
  // Kind 0 gives the plain tick; the status shows whether Begin succeeded.
  AddSummaryRow(u"Restore Point", created ? u"Created" : u"Not available", 0);

  // Apply is disabled here and re-enabled only when the run throws.
  OptimizeButton->SetEnabled(false);
  GivingBackOnFailure(
      [&] {
        MainForm.RunAnimatedWork(
            [&] {
              // Every page gets the same drive. The restore point is ended and the marker set only
              // after all pages return, so a failing page leaves the marker unset.
              MainForm.OptimizeAllPagesToRamDisk(target);
              restorePoint.reset();
              SetOptimizedMarker(true);
            },
            [this] { FinishAutoOptimization(1); });
      },
      [this] {
        OptimizeButton->SetEnabled(true);
        GiveBack();
      });
}

void TUiAutoOpti::FinishAutoOptimization(int showSummary) {
  // The summary needs both exactly 1 and an existing dialog; the restart question is asked every
  // time.
  if (showSummary == 1 && frmSysSummary) frmSysSummary->ShowModal();
  if (ShowConfirmDialog(ApplySettingsTitle, u"Restart your computer to apply new settings?") == 1) {
    RestartComputerIfAllowed();
  }
  GiveBack();
}

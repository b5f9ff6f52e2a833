#include "ui/pages/UiPerformanceTools.h"

#include "platform/WindowsConstants.h"
#include "ramdisk/RamDiskQueries.h"
#include "shell/OptimizedMarker.h"
#include "shell/ProcessFlags.h"
#include "shell/SysMessage.h"
#include "shell/SysSummary.h"
#include "system/ExecutableFolder.h"
#include "system/ZtMultiLang.h"
#include "ui/pages/PageHelpers.h"

namespace {

constexpr int ItemLeft = 43;
constexpr int DescriptionWidth = 500;
constexpr int DescriptionHeight = 70;
// The summary row's kind: done, shown with the plain tick of a RAM disk.
constexpr int SummaryKind = 1;

constexpr Guid ProcessorSettings = {0x54533251, 0x82BE, 0x4824, {0x96, 0xC1, 0x47, 0xB6, 0x0B, 0x74, 0x0D, 0x00}};
// Non-zero (the Windows default) switches V/O Dizozar off.
constexpr Guid SwitchSetting = {0x6C2993B0, 0x8F48, 0x481F, {0xBC, 0xC6, 0x00, 0xDD, 0x27, 0x42, 0xAA, 0x06}};
constexpr Guid FirstCompanion = {0x7B224883, 0xB3CC, 0x4D79, {0x81, 0x9F, 0x83, 0x74, 0x15, 0x2C, 0xBE, 0x7C}};
constexpr Guid SecondCompanion = {0x4B92D758, 0x5A24, 0x4851, {0xA4, 0x70, 0x81, 0x5D, 0x78, 0xAE, 0xE1, 0x19}};
// The plan the settings are written into. It is none of the three plans
// Windows ships, while the state is read from the active plan; both are
// kept as the tool has always done it.
constexpr Guid WrittenPlan = {0x68A1E95E, 0x13EA, 0x41E1, {0x80, 0x11, 0x0C, 0x49, 0x6C, 0xA4, 0x90, 0xB0}};
constexpr Guid Balanced = {0x381B4222, 0xF694, 0x41F0, {0x96, 0x85, 0xFF, 0x5B, 0xB2, 0x60, 0xDF, 0x2E}};
constexpr Guid HighPerformance = {0x8C5E7FDA, 0xE8BF, 0x4A96, {0x9A, 0x85, 0xA6, 0xE2, 0x3A, 0x8C, 0x63, 0x5C}};
constexpr Guid PowerSaver = {0xA1841308, 0x3541, 0x4FAB, {0xBC, 0x81, 0xF7, 0x15, 0x56, 0xF2, 0x0B, 0x4A}};
constexpr std::uint32_t CompanionOptimized = 100;

const HKey NoRootKey = HKey::Null;

void SizeDescription(gs::GsLabel& label) {
  label.SetAutoSize(false);
  label.SetWordWrap(true);
  label.SetBounds(label.Left(), label.Top(), DescriptionWidth, DescriptionHeight);
}

}  // namespace

TUiPerformanceTools::TUiPerformanceTools(PageHost& host, rude::VistaPowerManage& power)
    : TUiBase(host, u"icons\\performance.png"), power_(power) {
  DescriptionLabel->SetCaption(Translate("PERFTOOL_DESC"));
  CommentLabel->SetCaption(u"");

  IoBoosterItem = std::make_unique<TUiOnOffItem>(ContentPanel, ItemLeft, 33);
  IoBoosterItem->NameLabel->SetCaption(u"V/O Dizozar");
  IoBoosterItem->DescriptionLabel->SetCaption(Translate("IOBOOSTER_DESC"));
  // The Windows default until the machine is read.
  IoBoosterItem->Switch->SetChecked(true);
  IoBoosterItem->AppliedOn = true;
  UpdateSwitchCaption(*IoBoosterItem->Switch);
  SecureEraseItem = std::make_unique<TUiButtonItem>(ContentPanel, ItemLeft, 139, true);
  SecureEraseItem->NameLabel->SetCaption(u"Secure Erase");
  SecureEraseItem->DescriptionLabel->SetCaption(Translate("SECUREERASE_DESC"));
  FirmwareUpdateItem = std::make_unique<TUiButtonItem>(ContentPanel, ItemLeft, 245, true);
  FirmwareUpdateItem->NameLabel->SetCaption(u"Firmware Update");
  FirmwareUpdateItem->DescriptionLabel->SetCaption(Translate("FIRMWAREUPDATE_DESC"));
  for (gs::GsLabel* label : {IoBoosterItem->DescriptionLabel, SecureEraseItem->DescriptionLabel,
                             FirmwareUpdateItem->DescriptionLabel}) {
    SizeDescription(*label);
  }

  IoBoosterItem->Switch->OnClick = TNotifyEvent(this, &TUiPerformanceTools::SwitchClick);
  IoBoosterItem->DefaultButton->OnClick = TNotifyEvent(this, &TUiPerformanceTools::DefaultButtonClick);
  SecureEraseItem->ActionButton->OnClick = TNotifyEvent(this, &TUiPerformanceTools::SecureEraseClick);
  FirmwareUpdateItem->ActionButton->OnClick = TNotifyEvent(this, &TUiPerformanceTools::FirmwareUpdateClick);
  ApplyButton->OnClick = TNotifyEvent(this, &TUiPerformanceTools::ApplyButtonClick);
  HookMainWindowRepaint(*ContentPanel, host);
}

void TUiPerformanceTools::ShowPage(bool visible) {
  TUiBase::ShowPage(visible);
  if (!visible) return;
  DetectIoBooster();
  ApplyButton->SetEnabled(false);
}

bool TUiPerformanceTools::HasPendingChanges() { return Visible() && IoBoosterItem->IsChanged(); }

void TUiPerformanceTools::RestoreDefaults() {
  DefaultButtonClick(nullptr);
  ApplyPerformanceSettings();
}

void TUiPerformanceTools::OptimizeToRamDisk(const String& ramDiskRoot) {
  ForceFolder(RamDiskTargetFolder(ramDiskRoot, u"\\Temp"));
  IoBoosterItem->Switch->SetChecked(false);
  ApplyPerformanceSettings();
}

// A plan that cannot be read tells nothing about the booster, and taking it
// for "Optimized" would hide the Windows default from the user.
bool TUiPerformanceTools::ReadIoBoosterState() {
  const std::optional<std::uint32_t> value = ReadIoBoosterValue(power_);
  return !value || *value != 0;
}

std::optional<std::uint32_t> ReadIoBoosterValue(const rude::VistaPowerManage& power) {
  if (!power.IsLoaded()) return std::nullopt;
  Guid active{};
  if (power.PowerGetActiveScheme(NoRootKey, active) != ERROR_SUCCESS) return std::nullopt;
  std::uint32_t value = 0;
  if (power.PowerReadACValueIndex(NoRootKey, active, ProcessorSettings, SwitchSetting, value) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

void TUiPerformanceTools::WriteIoBoosterState(bool on) {
  if (!power_.IsLoaded()) return;
  power_.PowerWriteACValueIndex(NoRootKey, WrittenPlan, ProcessorSettings, SwitchSetting, on ? 1 : 0);
  if (!on) {
    for (const Guid& companion : {FirstCompanion, SecondCompanion}) {
      power_.PowerWriteACValueIndex(NoRootKey, WrittenPlan, ProcessorSettings, companion, CompanionOptimized);
    }
  } else {
    // The plan the companions were optimized in goes back to its own
    // defaults too, after the three plans Windows ships. A default that
    // cannot be read is not written as 0.
    for (const Guid& plan : {Balanced, HighPerformance, PowerSaver, WrittenPlan}) {
      for (const Guid& companion : {FirstCompanion, SecondCompanion}) {
        std::uint32_t value = 0;
        if (power_.PowerReadACDefaultIndex(NoRootKey, plan, ProcessorSettings, companion, value) == ERROR_SUCCESS) {
          power_.PowerWriteACValueIndex(NoRootKey, plan, ProcessorSettings, companion, value);
        }
      }
    }
  }
  // Writing alone changes nothing in force: the active plan is made active
  // again.
  Guid active{};
  if (power_.PowerGetActiveScheme(NoRootKey, active) == ERROR_SUCCESS) power_.PowerSetActiveScheme(NoRootKey, active);
}

void TUiPerformanceTools::DetectIoBooster() {
  if (power_.IsLoaded()) {
    const bool on = ReadIoBoosterState();
    IoBoosterItem->Switch->SetChecked(on);
    IoBoosterItem->AppliedOn = on;
  } else {
    IoBoosterItem->NameLabel->SetEnabled(false);
    IoBoosterItem->Switch->SetEnabled(false);
    IoBoosterItem->DefaultButton->SetEnabled(false);
    IoBoosterItem->DescriptionLabel->SetEnabled(false);
  }
  UpdateSwitchCaption(*IoBoosterItem->Switch);
}

void TUiPerformanceTools::ApplyPerformanceSettings() {
  WriteIoBoosterState(IoBoosterItem->Switch->Checked());
  // Without the power functions nothing was written, so nothing is reported done.
  if (power_.IsLoaded()) AddSummaryRow(IoBoosterItem->NameLabel->Caption(), u"Optimized", SummaryKind);
  DetectIoBooster();
  SetOptimizedMarker(false);
  ApplyButton->SetEnabled(false);
}

void TUiPerformanceTools::ApplyButtonClick(TObject*) {
  if (ShowConfirmDialog(u"Apply Settings",
                        u"New settings will take effect after you restart your computer. Apply these settings and "
                        u"restart now?") != 1) {
    return;
  }
  ApplyPerformanceSettings();
  if (ShowConfirmDialog(u"Apply Settings", u"Restart your computer now to apply settings?") == 1) {
    RestartComputerIfAllowed();
  }
}

void TUiPerformanceTools::SwitchClick(TObject*) {
  UpdateSwitchCaption(*IoBoosterItem->Switch);
  UpdateApplyButton();
}

void TUiPerformanceTools::DefaultButtonClick(TObject*) {
  IoBoosterItem->Switch->SetChecked(true);
  UpdateSwitchCaption(*IoBoosterItem->Switch);
  UpdateApplyButton();
}

String TUiPerformanceTools::GuideAddress(const String& guide) {
  return u"file:///" + ExecutableFolder() + u"Quillon_Zozezud_Support_guide\\" + guide;
}

// The title's spelling is the one the tool has always shown.
void TUiPerformanceTools::SecureEraseClick(TObject*) {
  ShowGuideDialog(u"Secrue Erase", Translate("SECUREERASE_MSG"), u"icons\\secure_pic01.png",
                  GuideAddress(u"index.html#Secure_Erase_Guide"), u"Secure Erase Guide");
}

void TUiPerformanceTools::FirmwareUpdateClick(TObject*) {
  ShowGuideDialog(u"Firmware Updater", Translate("FIRMWAREUPDATE_MSG"), u"icons\\firmware_pic01.png",
                  GuideAddress(u"firmUp.html"), u"Firmware Update Guide");
}

// TUiPerformanceTools: the Performance Tools page, the only page of the
// second tab strip. The V/O Dizozar switch changes processor settings of
// the Windows power plans through the power-plan functions bound at run time
// (its row is disabled where they are missing); Secure Erase and Firmware
// Update only open a guide dialog with a picture and a link into the guides
// shipped beside the program. The page owns its items; the content panel
// owns their controls.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "system/PowerMgr.h"
#include "ui/pages/UiBase.h"
#include "ui/pages/UiButtonItem.h"
#include "ui/pages/UiOnOffItem.h"

class TUiPerformanceTools : public TUiBase {
 public:
  TUiPerformanceTools(PageHost& host, rude::VistaPowerManage& power = rude::VistaPowerManage::Instance());

  void ShowPage(bool visible) override;
  bool HasPendingChanges() override;
  void RestoreDefaults() override;
  void OptimizeToRamDisk(const String& ramDiskRoot) override;

  // True while the Windows default is in force (the switch checked); also
  // when the power functions are missing or the active plan cannot be read.
  bool ReadIoBoosterState();
  void WriteIoBoosterState(bool on);
  // Reads the state into the switch, or disables the row without the power
  // functions.
  void DetectIoBooster();
  // Writes the switch's state, adds its summary row and reads it back.
  void ApplyPerformanceSettings();

  // Where the guides lie: "file:///", the program's folder and the guide.
  static String GuideAddress(const String& guide);

  std::unique_ptr<TUiOnOffItem> IoBoosterItem;
  std::unique_ptr<TUiButtonItem> SecureEraseItem;
  std::unique_ptr<TUiButtonItem> FirmwareUpdateItem;

 private:
  void ApplyButtonClick(TObject*);
  void SwitchClick(TObject*);
  void DefaultButtonClick(TObject*);
  void SecureEraseClick(TObject*);
  void FirmwareUpdateClick(TObject*);

  rude::VistaPowerManage& power_;
};

// The V/O Dizozar setting of the active plan: 0 when optimized, non-zero
// (the Windows default) otherwise; nothing when the power functions are
// missing or a read fails.
std::optional<std::uint32_t> ReadIoBoosterValue(const rude::VistaPowerManage& power);

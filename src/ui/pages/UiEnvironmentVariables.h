// TUiEnvironmentVariables: the Environment tab. Where the machine-wide TEMP
// and TMP variables point, read whenever the page is shown, and pointing
// each at another folder or back to the Windows default. Auto Optimization
// leaves them alone. The page owns its two rows; the host owns the frame.
#pragma once

#include <memory>

#include "ui/pages/UiBase.h"
#include "ui/pages/UiChangeDir.h"

class TUiEnvironmentVariables : public TUiBase {
 public:
  // Windows' own value of both variables, its reference unexpanded.
  static constexpr char16_t DefaultTempFolder[] = u"%SystemRoot%\\TEMP";

  explicit TUiEnvironmentVariables(PageHost& host);

  void ShowPage(bool visible) override;
  bool HasPendingChanges() override;
  void RestoreDefaults() override;
  // The variables stay where they are.
  void OptimizeToRamDisk(const String&) override {}

  // Writes each variable with a new folder pending, adds its summary row
  // and reads it back.
  void ApplyEnvironmentSettings();
  void DetectTemp();
  void DetectTmp();

  std::unique_ptr<TUiChangeDir> TempItem;
  std::unique_ptr<TUiChangeDir> TmpItem;

 private:
  void Detect(TUiChangeDir& item, const String& variable);
  void Apply(TUiChangeDir& item, const String& variable, const String& summaryName);
  void ChangeToClick(TObject* sender);
  void ApplyButtonClick(TObject*);
};

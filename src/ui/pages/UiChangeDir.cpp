/*
 * Builds a folder row's controls and keeps the row's current folder apart from the label that
 * shows it, so that comparisons see the bare path rather than the "Current: " text. The Default
 * button is wired here, while the page wires Change To.
 */
#include "ui/pages/UiChangeDir.h"

#include "gui/ControlBuilders.h"
#include "system/ZtMultiLang.h"
#include "ui/pages/UiBase.h"

TUiChangeDir::TUiChangeDir(TWinControl* panel, int x, int y, bool withIcon, int offset) : Owner(panel) {
  NameLabel = gs::BuildLabel(panel, x, y, u"");
  DescriptionLabel = gs::BuildLabel(panel, x + 136, y, u"");
  CurrentLabel = gs::BuildLabel(panel, x + 24, y + offset + 23, u"");
  NewPathLabel = gs::BuildLabel(panel, x + 146, y + offset + 58, u"");
  const String changeTo = Translate("ChangeTo");
  ChangeToButton =
      new StateButton(panel, changeTo, changeTo, u"Apply button\\applybutton", y + offset + 50, x - 2, nullptr);
  DefaultButton = new StateButton(panel, Translate("Default"), std::nullopt, u"redo\\default", y + offset + 21, x - 2,
                                  nullptr);
  DefaultButton->OnClick = TNotifyEvent(this, &TUiChangeDir::DefaultButtonClick);
  if (withIcon) IconImage = gs::BuildImage(panel, x + 4, y - 14, u"001.png");
}

void TUiChangeDir::SetCurrentPath(const String& path) {
  CurrentPath = path;
  CurrentLabel->SetCaption(u"Current: " + path);
}

bool TUiChangeDir::IsChanged() const {
  const String& newPath = NewPathLabel->Caption();
  if (newPath.empty()) return false;
  // Example: new path "D:\Cache", Suffix "\IE" and current "D:\Cache\IE" is not pending; without
  // the Suffix it would be.
  return TextTrimmed(newPath) + Suffix != TextTrimmed(CurrentPath);
}

void TUiChangeDir::ResetToDefaultPath() {
  NewPathLabel->SetCaption(DefaultPath);
  // A row without an owner page still gets the default, but no Apply button is updated.
  if (OwnerPage) OwnerPage->UpdateApplyButton();
}

void TUiChangeDir::SetEnabled(bool enabled) {
  NameLabel->SetEnabled(enabled);
  CurrentLabel->SetEnabled(enabled);
  NewPathLabel->SetEnabled(enabled);
  ChangeToButton->SetEnabled(enabled);
  DefaultButton->SetEnabled(enabled);
  if (IconImage) IconImage->SetEnabled(enabled);
}

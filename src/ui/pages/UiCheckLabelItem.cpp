/*
 * Builds a tick box from eight image files of the executable's resource\check_box folder and puts
 * its label beside it.
 */
#include "ui/pages/UiCheckLabelItem.h"

#include "gui/ControlBuilders.h"
#include "system/ExecutableFolder.h"

namespace {

constexpr int LabelGap = 5;
constexpr int LabelDrop = 2;

gs::CheckBoxImagePaths TickBoxLooks() {
  const String folder = ExecutableFolder() + u"resource\\check_box\\";
  return {folder + u"check_n.png",   folder + u"check_o.png",   String(), folder + u"check_un.png",
          folder + u"check_c_n.png", folder + u"check_c_o.png", String(), folder + u"check_c_un.png"};
}

}  // namespace

TUiCheckLabelItem::TUiCheckLabelItem(TWinControl* panel, int x, int y) {
  CheckBox = gs::BuildCheckBox(panel, nullptr, x, y, TickBoxLooks(), std::nullopt, std::nullopt);
  // The label starts 5 pixels past the box's right edge and 2 pixels lower than the box.
  Label = gs::BuildLabel(panel, x + CheckBox->Width() + LabelGap, y + LabelDrop, u"");
}

void TUiCheckLabelItem::SetEnabled(bool enabled) {
  Label->SetEnabled(enabled);
  CheckBox->SetEnabled(enabled);
}

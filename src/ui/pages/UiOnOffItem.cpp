/*
 * Builds one on/off row on the given panel: the name label at (x, y), the description 136 pixels
 * to its right, the switch 29 pixels below the name, the Default button just left of the
 * description and, on request, the icon image above the row. The switch's images and caption
 * colours tell the user which state is in force.
 */
#include "ui/pages/UiOnOffItem.h"

#include "gui/ControlBuilders.h"
#include "system/ExecutableFolder.h"

namespace {

constexpr TColor DefaultCaptionColor = 0x0000FF;  // red: the Windows default is in force
constexpr TColor OptimizedCaptionColor = 0x000000;

gs::CheckBoxImagePaths SwitchLooks() {
  const String folder = ExecutableFolder() + u"resource\\on.off\\";
  const String optimized = folder + u"btm_d.png";
  const String windowsDefault = folder + u"btm_n.png";
  // The first four entries take the optimized image and the last four the Windows default one; the
  // third and seventh are left empty.
  return {optimized, optimized, String(), optimized, windowsDefault, windowsDefault, String(), windowsDefault};
}

// A checked switch means the Windows default, so its caption stays red in all three visual states;
// an unchecked one is drawn black and bold.
void StyleSwitchCaption(gs::GsCheckBox& box) {
  box.Font().SetColor(DefaultCaptionColor);
  for (gs::GsVisualState state : {gs::Raised, gs::Hovered, gs::Sunken}) {
    TFont& checked = box.TextEffect().Checked().Style(state).Font();
    checked.SetColor(DefaultCaptionColor);
    TFont& unchecked = box.TextEffect().Unchecked().Style(state).Font();
    unchecked.SetColor(OptimizedCaptionColor);
    unchecked.SetStyle(fsBold);
  }
}

}  // namespace

TUiOnOffItem::TUiOnOffItem(TWinControl* panel, int x, int y, bool withIcon) : Owner(panel) {
  NameLabel = gs::BuildLabel(panel, x, y, u"Internet Explorer");
  DescriptionLabel = gs::BuildLabel(panel, x + 136, y, u"");
  Switch = gs::BuildCheckBox(panel, nullptr, x - 2, y + 29, SwitchLooks(), u"Optimize", u"Optimize");
  StyleSwitchCaption(*Switch);
  // The button sits 24 pixels left of the description label and 2 pixels above the row's top.
  DefaultButton = new StateButton(panel, u"Default", std::nullopt, u"redo\\default", y - 2,
                                  DescriptionLabel->Left() - 24, nullptr);
  if (withIcon) IconImage = gs::BuildImage(panel, x + 4, y - 14, u"001.png");
}

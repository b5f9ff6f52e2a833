/*
 * Builds a ready-made push button in one pass. It places the button, loads its four state images
 * from the skin folder and sizes the button to the Raised image. It then sets the Verdana caption
 * font and each state's text style, applies the optional caption and hint, and shows the button.
 */
#include "gui/StateButton.h"

#include "system/ExecutableFolder.h"

namespace {

constexpr TColor CaptionColor = 0xFFFFFF;
constexpr TColor DisabledCaptionColor = 0x2D2D2D;
constexpr int CaptionHeight = 13;
constexpr std::uint8_t HoverGlowOpacity = 160;

}  // namespace

StateButton::StateButton(TWinControl* parent, const std::optional<String>& hint, const std::optional<String>& caption,
                         const String& baseName, int top, int left, const TBitmap* background)
    : GsButton(parent) {
  using namespace gs;
  const String folder = ExecutableFolder() + u"resource\\";
  SetParent(parent);
  SetLeft(left);
  SetTop(top);

  Appearance().LoadImage(Raised, folder + baseName + u"_n.png");
  Appearance().LoadImage(Sunken, folder + baseName + u"_d.png");
  Appearance().LoadImage(Hovered, folder + baseName + u"_o.png");
  Appearance().LoadImage(Disabled, folder + baseName + u"_x.png");
  const TBitmap& normal = Appearance().Image(Raised);
  // Only the Raised image decides the width and height.
  SetBounds(left, top, normal.Width(), normal.Height());

  Font().SetName(u"Verdana");
  Font().SetHeight(CaptionHeight);
  Font().SetColor(CaptionColor);
  SetInputBkgnd(background);

  GsTextRadiationEffect& hovered = TextEffect().Style(Hovered);
  hovered.Font().SetColor(CaptionColor);
  hovered.Font().SetHeight(CaptionHeight);
  hovered.SetOpacity(HoverGlowOpacity);
  // Radius 0 leaves the hover caption where the other states draw it, since a glow painter insets
  // the text by its radius.
  hovered.SetRadius(0);
  TextEffect().Style(Disabled).Font().SetColor(DisabledCaptionColor);
  TextEffect().Style(Sunken).Font().SetColor(CaptionColor);
  TextEffect().Style(Sunken).SetOffsetX(0);
  // Every state lifts the caption by one pixel, and the Sunken style also drops any horizontal
  // offset.
  for (GsVisualState state : {Raised, Sunken, Hovered, Disabled}) TextEffect().Style(state).SetOffsetY(-1);

  if (caption) SetCaption(*caption);
  if (hint) {
    SetHint(*hint);
    SetShowHint(true);
  }
  SetVisible(true);
}

/*
 * Builds a main-window tab and shortens long one-word captions for it. The constructor places the
 * tab and loads one Raised image per check state from the tab skin folder. It sizes the tab to the
 * checked image and gives the checked captions their own colour and a fixed position. It then
 * applies the optional caption, shortened, and the optional hint.
 */
#include "gui/TabButton.h"

#include "system/ExecutableFolder.h"

namespace {

constexpr std::size_t LongestWholeCaption = 14;
constexpr std::size_t KeptHead = 11;
constexpr TColor CaptionColor = 0x6D6D6D;
constexpr TColor CheckedCaptionColor = 0x0300E5;
constexpr TColor CheckedDisabledCaptionColor = 0x474747;
constexpr int CaptionHeight = 13;
constexpr std::uint8_t HoverGlowOpacity = 160;

}  // namespace

// Example: "Configurations12" has 16 characters and no space, so it becomes "Configurati" + "2" +
// "..." = "Configurati2...". The length test comes first, so back() is only reached on captions of
// 15 or more characters, and an empty caption is returned as it is.
String ShortTabCaption(const String& caption) {
  if (caption.size() <= LongestWholeCaption || caption.find(u' ') != String::npos) return caption;
  return caption.substr(0, KeptHead) + caption.back() + u"...";
}

TabButton::TabButton(TWinControl* parent, const std::optional<String>& hint, const std::optional<String>& caption,
                     const String& uncheckedImage, const String& checkedImage, int top, int left,
                     const TBitmap* background)
    : GsRadioButton(parent) {
  using namespace gs;
  SetParent(parent);
  SetLeft(left);
  SetTop(top);

  const String folder = ExecutableFolder() + u"resource\\tab\\";
  Appearance().Checked().LoadImage(Raised, folder + checkedImage + u".png");
  Appearance().Unchecked().LoadImage(Raised, folder + uncheckedImage + u".png");
  // The checked image sets the tab's size, so the unchecked image is expected to match it.
  const TBitmap& checked = Appearance().Checked().Image(Raised);
  SetBounds(left, top, checked.Width(), checked.Height());

  Font().SetName(u"Verdana");
  Font().SetHeight(CaptionHeight);
  Font().SetColor(CaptionColor);
  SetInputBkgnd(background);

  GsButtonOuterGlowTextEffect& uncheckedText = TextEffect().Unchecked();
  // A pressed unchecked tab keeps its caption in place.
  uncheckedText.Style(Sunken).SetOffsetX(0);
  uncheckedText.Style(Sunken).SetOffsetY(0);
  GsButtonOuterGlowTextEffect& checkedText = TextEffect().Checked();
  checkedText.Style(Raised).Font().SetColor(CheckedCaptionColor);
  GsTextRadiationEffect& hovered = checkedText.Style(Hovered);
  hovered.Font().SetColor(CheckedCaptionColor);
  hovered.Font().SetHeight(CaptionHeight);
  hovered.SetOpacity(HoverGlowOpacity);
  hovered.SetRadius(0);
  checkedText.Style(Disabled).Font().SetColor(CheckedDisabledCaptionColor);
  // Pressing a checked tab neither moves nor recolours its caption.
  GsTextRadiationEffect& sunken = checkedText.Style(Sunken);
  sunken.Font().SetColor(CheckedCaptionColor);
  sunken.SetOffsetX(0);
  sunken.SetOffsetY(0);

  // Only the caption is shortened; the hint keeps its full text.
  if (caption) SetCaption(ShortTabCaption(*caption));
  if (hint) {
    SetHint(*hint);
    SetShowHint(true);
  }
  SetVisible(true);
}

/*
 * Builds the frame every option page shares and the base side of the page protocol. The
 * constructor places the icon, description, comment, Apply button and content panel on the host's
 * form, then hides them through the base ShowPage. Overrides call that base ShowPage before
 * reading their items, and UpdateApplyButton asks the overriding HasPendingChanges through virtual
 * dispatch.
 */
#include "ui/pages/UiBase.h"

#include <algorithm>

#include "gui/ControlBuilders.h"
#include "system/ZtMultiLang.h"

namespace {

constexpr TColor CommentColor = 0xDCFF3B;
// The content panel sits inside the frame picture's 2-pixel border.
constexpr int FrameBorder = 2;

}  // namespace

TUiBase::TUiBase(PageHost& host, const String& iconFile) : host_(host) {
  TForm& owner = host.PageOwner();
  MainWindowHandle = host.WindowHandle();
  IconImage = gs::BuildImage(&owner, 29, 105, iconFile);
  FrameImage = gs::BuildImage(&owner, 15, 192, u"inner-BG.png");

  DescriptionLabel = gs::BuildLabel(&owner, 135, 105, u"");
  DescriptionLabel->SetAutoSize(false);
  DescriptionLabel->SetWordWrap(true);
  DescriptionLabel->SetBounds(135, 105, 600, 70);

  CommentLabel = gs::BuildLabel(&owner, 27, 198, u"");
  CommentLabel->Font().SetColor(CommentColor);

  const String apply = Translate("Apply");
  ApplyButton = new StateButton(&owner, apply, apply, u"Apply button\\applybutton", 579, 624,
                                host.BackgroundPicture());

  ContentPanel = new gs::GsPanel(&owner);
  ContentPanel->SetParent(&owner);
  // A frame picture that is missing or too small gives an empty panel, never
  // a negative size.
  const int width = std::max(FrameImage->Width() - 2 * FrameBorder, 0);
  // Example: a 700 x 400 frame picture gives a 696 x 396 panel, placed 2 pixels right of and below
  // the picture's corner.
  const int height = std::max(FrameImage->Height() - 2 * FrameBorder, 0);
  ContentPanel->Appearance().Unchecked().SetImage(gs::Raised, TBitmap(width, height, pf32bit));
  ContentPanel->SetInputBkgnd(host.BackgroundPicture());
  ContentPanel->SetBounds(FrameImage->Left() + FrameBorder, FrameImage->Top() + FrameBorder, width, height);

  // The overrides are not in force yet: the base's own hiding.
  TUiBase::ShowPage(false);
}

void TUiBase::ShowPage(bool visible) {
  visible_ = visible;
  FrameImage->SetVisible(false);
  IconImage->SetVisible(visible);
  DescriptionLabel->SetVisible(visible);
  CommentLabel->SetVisible(visible);
  ContentPanel->SetVisible(visible);
  ApplyButton->SetVisible(visible);
}

// Base pages have nothing pending, so their Apply button stays disabled.
bool TUiBase::HasPendingChanges() { return false; }

void TUiBase::UpdateApplyButton() { ApplyButton->SetEnabled(HasPendingChanges()); }

void TUiBase::UpdateSwitchCaption(gs::GsCheckBox& control) {
  control.SetCaption(control.Checked() ? u"Optimize" : u"Optimized");
}

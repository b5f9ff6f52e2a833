#include "shell/SkinnedDialog.h"

#include <algorithm>

#include "framework/Screen.h"
#include "graphics/Image.h"
#include "gui/GsCustomControl.h"
#include "gui/GsLabel.h"
#include "gui/graphics/ImageConverter.h"
#include "system/ExecutableFolder.h"
#include "platform/WindowsConstants.h"

namespace {

constexpr char16_t EnterKey = u'\r';
constexpr char16_t EscapeKey = u'\x1B';

}  // namespace

TSkinnedDialog::TSkinnedDialog(TComponent* owner) : TForm(owner) {
  LayeredMaker.SetUseConstantAlpha(true);
  LayeredMaker.SetConstantAlpha(255);
  LayeredMaker.SetPerPixelAlpha(true);
  OnShow = TNotifyEvent([this](TObject*) { RecomposeWindow(); });
  OnPaint = TNotifyEvent([this](TObject*) { RecomposeWindow(); });
}

void TSkinnedDialog::BuildBackground(const String& fileName, int left, int trimWidth, int trimHeight) {
  TBitmap picture;
  LoadImage(ExecutableFolder() + u"resource\\" + fileName, picture);
  picture.SetPixelFormat(pf32bit);
  BackgroundImage = new gs::GsImage(this);
  BackgroundImage->SetParent(this);
  BackgroundImage->SetAutoSize(true);
  BackgroundImage->SetLeft(left);
  BackgroundImage->SetTop(0);
  BackgroundImage->SetPicture(picture);
  BackgroundImage->OnMouseDown = TMouseEvent(this, &TForm::DragMouseDown);

  const int width = std::max(picture.Width() - trimWidth, 0);
  const int height = std::max(picture.Height() - trimHeight, 0);
  backdrop_.SetSize(width, height);
  AlphaBlendImage(backdrop_, TRect{left, 0, left + picture.Width(), picture.Height()}, picture, TPoint{0, 0});
  SetBounds((ScreenWidth() - width) / 2, (ScreenHeight() - height) / 2, width, height);
}

void TSkinnedDialog::HookRecomposition(TControl& control) {
  if (auto* skinned = dynamic_cast<gs::GsCustomControl*>(&control)) {
    skinned->OnPainted = TNotifyEvent([this](TObject*) { RecomposeWindow(); });
  }
  if (auto* container = dynamic_cast<TWinControl*>(&control)) {
    for (int i = 0; i < container->ControlCount(); ++i) HookRecomposition(*container->Controls(i));
  }
}

void TSkinnedDialog::RecomposeWindow() {
  composition_.Update(
      *this, backdrop_,
      [this](TControl& child, TBitmap& layer) {
        if (&child != BackgroundImage) gs::PaintLayerChild(child, layer);
      },
      LayeredMaker);
}

void TSkinnedDialog::CreateParams(platform::WindowParams& params) {
  TForm::CreateParams(params);
  params.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  params.exStyle |= WS_EX_TOPMOST;
}

void TSkinnedDialog::VisibleChanged() {
  TForm::VisibleChanged();
  // Showing hands the keyboard to the dialog only where the system lets it
  // become the active window, which it may refuse a program that is not in
  // the foreground (after a long operation the user left). Asking for the
  // focus outright keeps Enter and Esc with the dialog and away from the
  // control that had it on the window the dialog disables.
  if (Visible()) SetFocus();
}

bool TSkinnedDialog::KeyPress(char16_t key) {
  StateButton* button = key == EnterKey ? EnterButton() : key == EscapeKey ? EscapeButton() : nullptr;
  if (!button) return false;
  button->Click();
  return true;
}

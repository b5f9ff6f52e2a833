/*
 * Builders that create a skinned check box, image, label or vertical scroll bar on a parent in one
 * call. Each passes the parent to the constructor and to SetParent, places the control at left and
 * top, and returns it for the caller to keep adjusting. The check box and label take the shared
 * caption font height and colours from the constants below.
 */
#include "gui/ControlBuilders.h"

#include "gui/graphics/ImageConverter.h"
#include "system/ExecutableFolder.h"

namespace gs {

namespace {

constexpr int CaptionHeight = 13;
constexpr TColor CheckBoxCaptionColor = 0xFFFFFF;
constexpr TColor DisabledCaptionColor = 0x2D2D2D;
constexpr TColor LabelColor = 0xD2D2D2;

}  // namespace

GsCheckBox* BuildCheckBox(TWinControl* parent, const TBitmap* background, int left, int top,
                          const CheckBoxImagePaths& images, const std::optional<String>& caption,
                          const std::optional<String>& hint) {
  auto* box = new GsCheckBox(parent);
  box->SetParent(parent);
  box->SetLeft(left);
  box->SetTop(top);

  // The slot index modulo four picks the visual state, so images 0 to 3 fill the Unchecked set and
  // 4 to 7 the Checked set; for example, images[6] loads the Checked set's Sunken look.
  const GsVisualState order[] = {Raised, Hovered, Sunken, Disabled};
  for (int i = 0; i < 8; ++i) {
    if (images[i].empty()) continue;
    GsButtonAppearance& set = i < 4 ? box->Appearance().Unchecked() : box->Appearance().Checked();
    set.LoadImage(order[i % 4], images[i]);
  }
  // The box is sized to the Unchecked Raised image after loading, so an empty images[0] gives a 0
  // x 0 box.
  const TBitmap& normal = box->Appearance().Unchecked().Image(Raised);
  box->SetBounds(left, top, normal.Width(), normal.Height());

  box->Font().SetName(u"Verdana");
  box->Font().SetHeight(CaptionHeight);
  box->Font().SetColor(CheckBoxCaptionColor);
  // Only the Unchecked set's Disabled caption style is recoloured here.
  box->TextEffect().Unchecked().Style(Disabled).Font().SetColor(DisabledCaptionColor);
  box->SetInputBkgnd(background);
  if (caption) box->SetCaption(*caption);
  if (hint) {
    box->SetHint(*hint);
    box->SetShowHint(true);
  }
  box->SetVisible(true);
  return box;
}

GsImage* BuildImage(TWinControl* parent, int left, int top, const String& fileName) {
  auto* image = new GsImage(parent);
  image->SetParent(parent);
  image->SetLeft(left);
  image->SetTop(top);
  image->SetAutoSize(true);
  TBitmap picture;
  LoadImage(ExecutableFolder() + u"resource\\" + fileName, picture);
  // Forcing 32 bits per pixel sends the picture down GsImage's alpha-blending paths, which require
  // pf32bit.
  picture.SetPixelFormat(pf32bit);
  image->SetPicture(picture);
  return image;
}

GsLabel* BuildLabel(TWinControl* parent, int left, int top, const String& caption) {
  auto* label = new GsLabel(parent);
  label->SetParent(parent);
  label->SetLeft(left);
  label->SetTop(top);
  label->Font().SetName(u"Verdana");
  label->SetTransparent(true);
  label->SetAutoSize(true);
  label->SetAlignment(taLeftJustify);
  label->Font().SetHeight(CaptionHeight);
  label->Font().SetColor(LabelColor);
  label->SetHeight(CaptionHeight);
  label->Radiation().SetRadius(0);
  label->Radiation().SetSpread(0);
  label->SetShowHint(true);
  label->SetVisible(true);
  label->SetCaption(caption);
  return label;
}

ZtVerticalScrollBar* BuildScrollBar(TWinControl* parent, int left, int top, int height) {
  auto* bar = new ZtVerticalScrollBar(parent);
  bar->SetParent(parent);
  bar->SetLeft(left);
  bar->SetTop(top);
  bar->SetHeight(height);
  return bar;
}

}  // namespace gs

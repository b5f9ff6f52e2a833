#include "gui/GsImage.h"

namespace gs {

void GsImage::SetPicture(const TBitmap& picture) {
  picture_.Assign(picture);
  PictureChanged();
}

void GsImage::SetAlphaChannel(bool alphaChannel) {
  if (alphaChannel == alphaChannel_) return;
  alphaChannel_ = alphaChannel;
  PictureChanged();
}

void GsImage::SetAlphaBlend(bool alphaBlend) {
  if (alphaBlend == alphaBlend_) return;
  alphaBlend_ = alphaBlend;
  PictureChanged();
}

void GsImage::SetAlphaValue(std::uint8_t alphaValue) {
  if (alphaValue == alphaValue_) return;
  alphaValue_ = alphaValue;
  if (alphaBlend_) PictureChanged();
}

void GsImage::SetAlphaFormat(GsAlphaFormat alphaFormat) {
  if (alphaFormat == alphaFormat_) return;
  alphaFormat_ = alphaFormat;
  // The format decides how a blended picture looks, so it must show.
  Invalidate();
}

void GsImage::PictureChanged() {
  AdjustSize();
  Invalidate();
}

bool GsImage::CanAutoSize(int& width, int& height) {
  // An empty picture keeps the size the control was given.
  if (picture_.Empty()) return false;
  width = picture_.Width();
  height = picture_.Height();
  return true;
}

void GsImage::Paint() {
  if (Width() == 0 || Height() == 0 || picture_.Empty()) return;
  TCanvas& canvas = Canvas();
  const TRect whole{0, 0, Width(), Height()};
  if (!alphaChannel_ || picture_.PixelFormat() != pf32bit) {
    canvas.StretchDraw(whole, picture_);
  } else if (alphaBlend_ && alphaFormat_ == gafPremultiplied) {
    AlphaBlendCanvas(canvas, whole, picture_, TPoint{0, 0}, alphaValue_);
  } else {
    // Without AlphaBlend the alpha is read as straight, whatever AlphaFormat says.
    BlendStraightCanvas(canvas, whole, picture_, TPoint{0, 0}, alphaBlend_ ? alphaValue_ : FullAlpha);
  }
}

void GsImage::PaintToBitmap(TBitmap& image) {
  image.SetSize(Width(), Height());
  CopyImageRect(image.Canvas(), TRect{0, 0, Width(), Height()}, picture_, TPoint{0, 0});
}

void GsImage::PaintToParent(TBitmap& image) {
  const TRect bounds{Left(), Top(), Left() + Width(), Top() + Height()};
  // A picture without alpha has nothing to blend: it covers its area.
  if (picture_.PixelFormat() != pf32bit) {
    CopyImageRect(image.Canvas(), bounds, picture_, TPoint{0, 0});
  } else {
    AlphaBlendCanvas(image.Canvas(), bounds, picture_, TPoint{0, 0});
  }
}

}  // namespace gs

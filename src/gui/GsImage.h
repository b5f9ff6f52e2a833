// The skinned picture control: a window-less control that draws its picture,
// a 32-bit one with its alpha channel if asked, on its own canvas or into a
// container's off-screen image at its position. The control owns its picture
// (a copy of what it is given).
#pragma once

#include <cstdint>

#include "framework/Bitmap.h"
#include "framework/GraphicControl.h"
#include "gui/GsAlphaFormat.h"
#include "graphics/Image.h"

namespace gs {

class GsImage : public TGraphicControl {
 public:
  explicit GsImage(TComponent* owner) : TGraphicControl(owner) {}

  const TBitmap& Picture() const { return picture_; }
  void SetPicture(const TBitmap& picture);
  // Draw a 32-bit picture with its alpha channel.
  bool AlphaChannel() const { return alphaChannel_; }
  void SetAlphaChannel(bool alphaChannel);
  // Apply AlphaValue as a constant opacity.
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool alphaBlend);
  std::uint8_t AlphaValue() const { return alphaValue_; }
  void SetAlphaValue(std::uint8_t alphaValue);
  // How the picture's alpha is to be read when blending with AlphaValue.
  GsAlphaFormat AlphaFormat() const { return alphaFormat_; }
  void SetAlphaFormat(GsAlphaFormat alphaFormat);

  // Sizes `image` to the control and copies the picture into it opaquely.
  void PaintToBitmap(TBitmap& image);
  // Blends the picture, premultiplied, into a container's image at the
  // control's bounds.
  void PaintToParent(TBitmap& image);

 protected:
  void Paint() override;
  bool CanAutoSize(int& width, int& height) override;

 private:
  void PictureChanged();

  TBitmap picture_;
  bool alphaChannel_ = false;
  bool alphaBlend_ = false;
  std::uint8_t alphaValue_ = FullAlpha;
  GsAlphaFormat alphaFormat_ = gafDefined;
};

}  // namespace gs

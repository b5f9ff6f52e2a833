// The font of a control or a canvas: face name, height, colour and style.
// The height is LOGFONT's: negative for the character height in pixels,
// positive for the cell height; the text rasterizer makes the real font when
// it draws. A change tells the owner through OnChange, which is how a control
// repaints, re-measures and hands its font to children that follow their
// parent's.
#pragma once

#include <cstdint>

#include "framework/Closure.h"
#include "framework/Color.h"
#include "framework/Persistent.h"
#include "platform/Text.h"

using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 0x01;
inline constexpr TFontStyles fsItalic = 0x02;
inline constexpr TFontStyles fsUnderline = 0x04;
inline constexpr TFontStyles fsStrikeOut = 0x08;

class TFont : public TPersistent {
 public:
  const String& Name() const { return name_; }
  void SetName(const String& name);
  int Height() const { return height_; }
  void SetHeight(int height);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);

  void Assign(const TPersistent& source) override;

  TClosure<TObject*> OnChange;

 private:
  void Changed() { OnChange(this); }

  String name_ = u"Tahoma";
  int height_ = -11;
  TColor color_ = clBlack;
  TFontStyles style_ = 0;
};

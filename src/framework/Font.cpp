/*
 * Each setter ignores an unchanged value and otherwise reports the change through OnChange.
 */
#include "framework/Font.h"

#include "platform/Assert.h"

void TFont::SetName(const String& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

// All four settings are copied and OnChange is raised once, even when nothing differed; the source
// must be a TFont.
void TFont::Assign(const TPersistent& source) {
  const TFont* font = dynamic_cast<const TFont*>(&source);
  ASSERT(font != nullptr);
  name_ = font->name_;
  height_ = font->height_;
  color_ = font->color_;
  style_ = font->style_;
  Changed();
}

// Text painters: every caption of the skinned controls is drawn by one. A
// painter lays text out into a rectangle with DrawText's format flags and
// draws it into a 32-bit image or onto a canvas, either plain or surrounded
// by a glow computed from the glyph shapes. Painters produce premultiplied
// colour unless told otherwise. Rectangles are in image pixels, or in the
// canvas's logical coordinates.
//
// Drawing modes (the two flags of every drawing call):
//   alpha mode    - the rectangle's pixels become the text in the font colour,
//                   premultiplied, on transparent (coverage mode);
//   premultiplied - a premultiplied rendering is blended over the target;
//   neither       - the text is drawn straight onto the target's colours,
//                   with a transparent background.
#pragma once

#include <cstdint>

#include "framework/Bitmap.h"
#include "gui/Painter/FilterFactory.h"
#include "platform/Text.h"

// The text of one call, UTF-16 or narrow (ANSI code page).
struct PainterText {
  const String* wide = nullptr;
  const AnsiString* narrow = nullptr;
};

class TTextPainter {
 public:
  virtual ~TTextPainter() = default;

  void Draw(TCanvas& canvas, const AnsiString& text, const TRect& rect, std::uint32_t format, bool alphaMode,
            bool premultiplied);
  void Draw(TCanvas& canvas, const String& text, const TRect& rect, std::uint32_t format, bool alphaMode,
            bool premultiplied);
  void Draw(TBitmap& image, const AnsiString& text, const TRect& rect, std::uint32_t format, bool alphaMode,
            bool premultiplied);
  void Draw(TBitmap& image, const String& text, const TRect& rect, std::uint32_t format, bool alphaMode,
            bool premultiplied);
  // Replaces the rectangle's right and bottom with the extent of the text
  // (DrawText with DT_CALCRECT), plus what a glow adds.
  void Measure(TCanvas& canvas, const AnsiString& text, TRect& rect, std::uint32_t format);
  void Measure(TCanvas& canvas, const String& text, TRect& rect, std::uint32_t format);

  virtual void DrawOnCanvas(TCanvas& canvas, PainterText text, const TRect& rect, std::uint32_t format,
                            bool alphaMode, bool premultiplied);
  virtual void DrawOnImage(TBitmap& image, PainterText text, const TRect& rect, std::uint32_t format,
                           bool alphaMode, bool premultiplied);
  virtual void MeasureOnCanvas(TCanvas& canvas, PainterText text, TRect& rect, std::uint32_t format);
};

// The plain painter shared by everything that draws captions without an effect.
TTextPainter& SharedTextPainter();

// The glow of the text alone: the text is inset by the radius on every side,
// and the glow (a weighted dilation of its glyphs, in the font colour) fills
// the rectangle. In alpha mode it draws like the plain painter.
class TRadiateTextPainter : public TTextPainter {
 public:
  std::uint8_t Opacity() const { return opacity_; }
  void SetOpacity(std::uint8_t opacity) { opacity_ = opacity; }
  int Radius() const { return radius_; }
  void SetRadius(int radius) { radius_ = radius < 0 ? 0 : radius; }
  std::uint8_t Spread() const { return spread_; }
  void SetSpread(std::uint8_t spread) { spread_ = spread; }

  void DrawOnCanvas(TCanvas& canvas, PainterText text, const TRect& rect, std::uint32_t format, bool alphaMode,
                    bool premultiplied) override;
  void DrawOnImage(TBitmap& image, PainterText text, const TRect& rect, std::uint32_t format, bool alphaMode,
                   bool premultiplied) override;
  void MeasureOnCanvas(TCanvas& canvas, PainterText text, TRect& rect, std::uint32_t format) override;

  // Turns a glyph mask (32-bit, the rectangle's size) into the glow: every
  // pixel gets `color` with alpha min(255, glow), where the glow is the
  // kernel's weighted maximum over the mask's luminance; premultiplied, the
  // colour is scaled by alpha/255 rounded to nearest.
  void GlowPass(TBitmap& mask, bool premultiplied, TColor color);

 private:
  void DrawGlowMask(TBitmap& mask, const TFont& font, PainterText text, int width, int height,
                    std::uint32_t format, bool premultiplied);

  std::uint8_t opacity_ = 255;
  int radius_ = 0;
  std::uint8_t spread_ = 0;
  OuterGlowFilterFactory filterFactory_;
};

// Glow plus the text on top; the glow is displaced from the text by the offset.
class TOuterGlowTextPainter : public TRadiateTextPainter {
 public:
  static constexpr TColor DefaultGlowColor = 0xBFFFFF;

  TColor GlowColor() const { return glowColor_; }
  void SetGlowColor(TColor color) { glowColor_ = color; }
  int OffsetX() const { return offset_.X; }
  int OffsetY() const { return offset_.Y; }
  void SetOffset(int x, int y) { offset_ = TPoint{x, y}; }

  void DrawOnCanvas(TCanvas& canvas, PainterText text, const TRect& rect, std::uint32_t format, bool alphaMode,
                    bool premultiplied) override;
  void DrawOnImage(TBitmap& image, PainterText text, const TRect& rect, std::uint32_t format, bool alphaMode,
                   bool premultiplied) override;
  void MeasureOnCanvas(TCanvas& canvas, PainterText text, TRect& rect, std::uint32_t format) override;

 private:
  TRect TextRect(const TRect& rect) const;
  TRect GlowRect(const TRect& rect) const;

  TColor glowColor_ = DefaultGlowColor;
  TPoint offset_;
};

// Luminance of each pixel of an image rectangle, row by row:
// trunc(0.299 R + 0.587 G + 0.114 B + 0.5). 24- and 32-bit images only.
std::vector<std::int32_t> LuminanceMatrix(const TBitmap& image, const TRect& rect);

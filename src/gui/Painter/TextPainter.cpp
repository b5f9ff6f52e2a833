/*
 * Renders text through the platform text rasterizer into coverage arrays and turns them into
 * pixels in three modes. Alpha mode writes the font colour scaled by coverage, with alpha set to
 * the coverage. Premultiplied mode alpha-blends such a rendering onto the target. Direct mode
 * mixes the font colour into the existing colours. The Draw and Measure overloads wrap a wide or
 * narrow string into PainterText and dispatch to the virtual methods. TRadiateTextPainter replaces
 * the glyphs with a glow filtered from their luminance. TOuterGlowTextPainter draws that glow in
 * the glow colour and then the text over it, inset by the radius and the offset.
 */
#include "gui/Painter/TextPainter.h"

#include <algorithm>
#include <cstring>

#include "graphics/Image.h"
#include "graphics/PixelRows.h"
#include "platform/Assert.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace {

constexpr std::uint32_t Full = 255;
// Pixels are laid out blue, green, red, alpha, which is why every colour array here starts with
// blue.
constexpr int AlphaByte = 3;

void RequireFormat32(const TBitmap& bitmap) {
  // It throws instead of drawing, because callers index 4 bytes per pixel.
  if (bitmap.PixelFormat() != pf32bit) throw AssertionFailure("bitmap->PixelFormat == pf32bit", __FILE__, __LINE__);
}

platform::FontDescription Describe(const TFont& font) {
  return {font.Name(),
          font.Height(),
          (font.Style() & fsBold) != 0,
          (font.Style() & fsItalic) != 0,
          (font.Style() & fsUnderline) != 0,
          (font.Style() & fsStrikeOut) != 0};
}

int Render(const TFont& font, PainterText text, platform::TextBox& box, std::uint32_t format,
           const platform::CoverageMask* mask) {
  platform::TextRasterizer& rasterizer = platform::TheMachine().textRasterizer();
  // A wide string takes precedence; a PainterText with neither string renders an empty narrow
  // string.
  if (text.wide) return rasterizer.RenderText(Describe(font), *text.wide, box, format, mask);
  return rasterizer.RenderTextAnsi(Describe(font), text.narrow ? *text.narrow : AnsiString(), box, format, mask);
}

// The text's coverage for a width x height area, laid out in `box`.
std::vector<std::uint8_t> Coverage(const TFont& font, PainterText text, int width, int height,
                                   platform::TextBox box, std::uint32_t format) {
  // The coverage starts zeroed and is indexed from the box's own (0, 0), one byte per pixel.
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height, 0);
  platform::CoverageMask mask{width, height, coverage.data()};
  Render(font, text, box, format, &mask);
  return coverage;
}

// A 32-bit glyph mask: white text on black, the coverage in every colour
// channel, alpha 0 as GDI leaves it.
void DrawGlyphMask(TBitmap& mask, const TFont& font, PainterText text, int width, int height,
                   const platform::TextBox& box, std::uint32_t format) {
  mask.SetPixelFormat(pf32bit);
  mask.SetSize(width, height);
  std::vector<std::uint8_t> coverage = Coverage(font, text, width, height, box, format);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = mask.ScanLine(y);
    // The same coverage goes into blue, green and red, so LuminanceMatrix reads it back unchanged,
    // because the weights 0.299 + 0.587 + 0.114 sum to 1.
    for (int x = 0; x < width; ++x, p += 4) std::memset(p, coverage[y * width + x], 3);
  }
}

// Coverage mode: the rectangle's pixels become the font colour scaled by the
// coverage c (channel := c * channel / 255, truncated) with alpha c.
void DrawCoverage(TBitmap& image, PainterText text, const TRect& rect, std::uint32_t format) {
  RequireFormat32(image);
  const TFont& font = image.Canvas().Font();
  std::vector<std::uint8_t> coverage =
      Coverage(font, text, rect.Width(), rect.Height(), {0, 0, rect.Width(), rect.Height()}, format);
  const std::uint32_t color[3] = {ColorBlue(font.Color()), ColorGreen(font.Color()), ColorRed(font.Color())};
  TRect inside = RectIntersection(rect, TRect{0, 0, image.Width(), image.Height()});
  for (int y = inside.Top; y < inside.Bottom; ++y) {
    std::uint8_t* p = image.ScanLine(y) + inside.Left * 4;
    for (int x = inside.Left; x < inside.Right; ++x, p += 4) {
      // Coverage is indexed from rect's origin, so a rect partly outside the image still maps each
      // pixel correctly after clipping.
      std::uint32_t c = coverage[(y - rect.Top) * rect.Width() + (x - rect.Left)];
      // Example: coverage 128 with red 255 gives red 128 and alpha 128, which is a premultiplied
      // pixel.
      for (int channel = 0; channel < 3; ++channel) p[channel] = static_cast<std::uint8_t>(c * color[channel] / Full);
      p[AlphaByte] = static_cast<std::uint8_t>(c);
    }
  }
}

// Direct mode: the font colour mixed into the target's colours by coverage,
// rounded; alpha is left as it was, as GDI's text output does.
void DrawDirect(TBitmap& image, PainterText text, const TRect& rect, std::uint32_t format) {
  const TFont& font = image.Canvas().Font();
  std::vector<std::uint8_t> coverage =
      Coverage(font, text, rect.Width(), rect.Height(), {0, 0, rect.Width(), rect.Height()}, format);
  const std::uint32_t color[3] = {ColorBlue(font.Color()), ColorGreen(font.Color()), ColorRed(font.Color())};
  // There is no format check here: the image's own pixel size is used, and only the first three
  // bytes of each pixel are written.
  int bytes = image.BytesPerPixel();
  TRect inside = RectIntersection(rect, TRect{0, 0, image.Width(), image.Height()});
  for (int y = inside.Top; y < inside.Bottom; ++y) {
    std::uint8_t* p = image.ScanLine(y) + inside.Left * bytes;
    for (int x = inside.Left; x < inside.Right; ++x, p += bytes) {
      std::uint32_t c = coverage[(y - rect.Top) * rect.Width() + (x - rect.Left)];
      // Zero coverage leaves the pixel untouched.
      if (c == 0) continue;
      for (int channel = 0; channel < 3; ++channel) {
        // Example: colour 255 over 0 at coverage 128 gives round(32640 / 255) = 128.
        p[channel] = static_cast<std::uint8_t>(pixel::DivideBy255Rounded(color[channel] * c + p[channel] * (Full - c)));
      }
    }
  }
}

// The rendering of the text at (0, 0) of a rectangle-sized image, in coverage mode.
void DrawCoverageScratch(TBitmap& scratch, const TFont& font, PainterText text, const TRect& rect,
                         std::uint32_t format) {
  scratch.SetPixelFormat(pf32bit);
  scratch.SetSize(rect.Width(), rect.Height());
  scratch.Canvas().Font().Assign(font);
  DrawCoverage(scratch, text, TRect{0, 0, rect.Width(), rect.Height()}, format);
}

}  // namespace

void TTextPainter::Draw(TCanvas& canvas, const AnsiString& text, const TRect& rect, std::uint32_t format,
                        bool alphaMode, bool premultiplied) {
  DrawOnCanvas(canvas, {nullptr, &text}, rect, format, alphaMode, premultiplied);
}

void TTextPainter::Draw(TCanvas& canvas, const String& text, const TRect& rect, std::uint32_t format, bool alphaMode,
                        bool premultiplied) {
  DrawOnCanvas(canvas, {&text, nullptr}, rect, format, alphaMode, premultiplied);
}

void TTextPainter::Draw(TBitmap& image, const AnsiString& text, const TRect& rect, std::uint32_t format,
                        bool alphaMode, bool premultiplied) {
  DrawOnImage(image, {nullptr, &text}, rect, format, alphaMode, premultiplied);
}

void TTextPainter::Draw(TBitmap& image, const String& text, const TRect& rect, std::uint32_t format, bool alphaMode,
                        bool premultiplied) {
  DrawOnImage(image, {&text, nullptr}, rect, format, alphaMode, premultiplied);
}

void TTextPainter::Measure(TCanvas& canvas, const AnsiString& text, TRect& rect, std::uint32_t format) {
  MeasureOnCanvas(canvas, {nullptr, &text}, rect, format);
}

void TTextPainter::Measure(TCanvas& canvas, const String& text, TRect& rect, std::uint32_t format) {
  MeasureOnCanvas(canvas, {&text, nullptr}, rect, format);
}

void TTextPainter::DrawOnImage(TBitmap& image, PainterText text, const TRect& rect, std::uint32_t format,
                               bool alphaMode, bool premultiplied) {
  // An empty rectangle draws nothing in any mode.
  if (rect.IsEmpty()) return;
  if (alphaMode) {
    DrawCoverage(image, text, rect, format);
  } else if (premultiplied) {
    TBitmap scratch;
    DrawCoverageScratch(scratch, image.Canvas().Font(), text, rect, format);
    // The coverage rendering is already premultiplied, which is what AlphaBlendImage gets here.
    AlphaBlendImage(image, rect, scratch, TPoint{0, 0});
  } else {
    DrawDirect(image, text, rect, format);
  }
}

void TTextPainter::DrawOnCanvas(TCanvas& canvas, PainterText text, const TRect& rect, std::uint32_t format,
                                bool alphaMode, bool premultiplied) {
  if (rect.IsEmpty()) return;
  TBitmap scratch;
  if (alphaMode || premultiplied) {
    DrawCoverageScratch(scratch, canvas.Font(), text, rect, format);
    if (alphaMode) {
      // Alpha mode replaces the canvas rectangle, background included, with the coverage
      // rendering.
      CopyImageRect(canvas, rect, scratch, TPoint{0, 0});
    } else {
      AlphaBlendCanvas(canvas, rect, scratch, TPoint{0, 0});
    }
    return;
  }
  // Direct mode on a canvas grabs the background, mixes the text into it and copies the result
  // back.
  GrabCanvasRect(canvas, rect, scratch);
  scratch.Canvas().Font().Assign(canvas.Font());
  DrawDirect(scratch, text, TRect{0, 0, rect.Width(), rect.Height()}, format);
  CopyImageRect(canvas, rect, scratch, TPoint{0, 0});
}

void TTextPainter::MeasureOnCanvas(TCanvas& canvas, PainterText text, TRect& rect, std::uint32_t format) {
  platform::TextBox box{rect.Left, rect.Top, rect.Right, rect.Bottom};
  // With DT_CALCRECT the rasterizer only computes the box, and no mask is passed.
  Render(canvas.Font(), text, box, format | DT_CALCRECT, nullptr);
  // Only the right and bottom edges are written back; left and top stay as the caller gave them.
  rect.Right = box.right;
  rect.Bottom = box.bottom;
}

TTextPainter& SharedTextPainter() {
  // A function-local static, so every caller shares one instance.
  static TTextPainter painter;
  return painter;
}

std::vector<std::int32_t> LuminanceMatrix(const TBitmap& image, const TRect& rect) {
  ASSERT(!rect.IsEmpty() && rect.Left >= 0 && rect.Top >= 0 && rect.Right <= image.Width() &&
         rect.Bottom <= image.Height());
  std::vector<std::int32_t> matrix;
  matrix.reserve(static_cast<std::size_t>(rect.Width()) * rect.Height());
  int bytes = image.BytesPerPixel();
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    const std::uint8_t* p = image.ScanLine(y) + rect.Left * bytes;
    for (int x = rect.Left; x < rect.Right; ++x, p += bytes) {
      // Luma weights rounded with +0.5: white (255, 255, 255) gives 255.5, truncated to 255.
      matrix.push_back(static_cast<std::int32_t>(0.299 * p[2] + 0.587 * p[1] + 0.114 * p[0] + 0.5));
    }
  }
  return matrix;
}

void TRadiateTextPainter::GlowPass(TBitmap& mask, bool premultiplied, TColor color) {
  RequireFormat32(mask);
  if (mask.Empty()) return;
  int width = mask.Width(), height = mask.Height();
  std::vector<std::int32_t> luminance = LuminanceMatrix(mask, TRect{0, 0, width, height});
  // Dividing by 255 turns these into the factory's fractions; unchanged values keep the cached
  // kernel.
  filterFactory_.SetSpread(spread_ / 255.0f);
  filterFactory_.SetStrength(opacity_ / 255.0f);
  Filter& filter = filterFactory_.CreateFilter(radius_, radius_);
  std::vector<std::int32_t> glow(luminance.size());
  // Apply takes rows then columns, that is height before width.
  filter.Apply(luminance.data(), height, width, glow.data());
  // The filter reference is valid only until Release, so it is not used after this.
  filterFactory_.Release(filter);

  const std::uint32_t channels[3] = {ColorBlue(color), ColorGreen(color), ColorRed(color)};
  // Example, premultiplied: channel 200 at alpha 128 gives (51200 + 255) / 510 = 100. Straight:
  // the channel stays 200 and only alpha carries the glow.
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = mask.ScanLine(y);
    for (int x = 0; x < width; ++x, p += 4) {
      // The cap at 255 matters when strength above 1 pushes the filtered value beyond a byte.
      std::uint32_t alpha = static_cast<std::uint32_t>(std::min(glow[y * width + x], 255));
      for (int c = 0; c < 3; ++c) {
        // trunc(channel * alpha / 255 + 0.5), in integers.
        p[c] = static_cast<std::uint8_t>(premultiplied ? (2 * channels[c] * alpha + Full) / (2 * Full) : channels[c]);
      }
      p[AlphaByte] = static_cast<std::uint8_t>(alpha);
    }
  }
}

void TRadiateTextPainter::DrawGlowMask(TBitmap& mask, const TFont& font, PainterText text, int width, int height,
                                       std::uint32_t format, bool premultiplied) {
  // Glyphs are laid out inset by the radius on every side, so the glow has room inside the mask;
  // MeasureOnCanvas adds that margin.
  DrawGlyphMask(mask, font, text, width, height, {radius_, radius_, width - radius_, height - radius_}, format);
  // The glow takes the font colour at call time, which TOuterGlowTextPainter sets to its glow
  // colour beforehand.
  GlowPass(mask, premultiplied, font.Color());
}

void TRadiateTextPainter::DrawOnImage(TBitmap& image, PainterText text, const TRect& rect, std::uint32_t format,
                                      bool alphaMode, bool premultiplied) {
  // Alpha mode skips the glow and renders plain coverage.
  if (alphaMode) return TTextPainter::DrawOnImage(image, text, rect, format, alphaMode, premultiplied);
  if (rect.IsEmpty()) return;
  TBitmap mask;
  DrawGlowMask(mask, image.Canvas().Font(), text, rect.Width(), rect.Height(), format, premultiplied);
  if (premultiplied) {
    // The blend matches how GlowPass encoded the channels.
    AlphaBlendImage(image, rect, mask, TPoint{0, 0});
  } else {
    BlendStraight(image, rect, mask, TPoint{0, 0});
  }
}

void TRadiateTextPainter::DrawOnCanvas(TCanvas& canvas, PainterText text, const TRect& rect, std::uint32_t format,
                                       bool alphaMode, bool premultiplied) {
  if (alphaMode) return TTextPainter::DrawOnCanvas(canvas, text, rect, format, alphaMode, premultiplied);
  if (rect.IsEmpty()) return;
  TBitmap mask;
  DrawGlowMask(mask, canvas.Font(), text, rect.Width(), rect.Height(), format, premultiplied);
  if (premultiplied) {
    AlphaBlendCanvas(canvas, rect, mask, TPoint{0, 0});
  } else {
    BlendStraightCanvas(canvas, rect, mask, TPoint{0, 0});
  }
}

void TRadiateTextPainter::MeasureOnCanvas(TCanvas& canvas, PainterText text, TRect& rect, std::uint32_t format) {
  TTextPainter::MeasureOnCanvas(canvas, text, rect, format);
  if (rect.Width() > 0 && rect.Height() > 0) {
    // Example: a measured 50 x 12 with radius 3 becomes 56 x 18; empty results stay unchanged.
    rect.Right += 2 * radius_;
    rect.Bottom += 2 * radius_;
  }
}

TRect TOuterGlowTextPainter::TextRect(const TRect& rect) const {
  // Example: rect (0, 0, 100, 30), radius 4, offset (2, 1) gives (4, 4, 94, 25).
  return {rect.Left + Radius(), rect.Top + Radius(), rect.Right - (offset_.X + Radius()),
          rect.Bottom - (offset_.Y + Radius())};
}

TRect TOuterGlowTextPainter::GlowRect(const TRect& rect) const {
  // With the same numbers this gives (2, 1, 100, 30). Its glyphs, inset by 4, land at (6, 5, 96,
  // 26), which is the text box shifted by the offset.
  return {rect.Left + offset_.X, rect.Top + offset_.Y, rect.Right, rect.Bottom};
}

void TOuterGlowTextPainter::DrawOnImage(TBitmap& image, PainterText text, const TRect& rect, std::uint32_t format,
                                        bool alphaMode, bool premultiplied) {
  if (alphaMode) return TTextPainter::DrawOnImage(image, text, rect, format, alphaMode, premultiplied);
  TFont& font = image.Canvas().Font();
  TColor textColor = font.Color();
  // A radius of 0 draws no glow, only the text.
  if (Radius() != 0) {
    font.SetColor(glowColor_);
    TRadiateTextPainter::DrawOnImage(image, text, GlowRect(rect), format, false, premultiplied);
  }
  // The font belongs to the image, so the text colour has to be restored after the glow colour was
  // set on it.
  font.SetColor(textColor);
  TTextPainter::DrawOnImage(image, text, TextRect(rect), format, false, premultiplied);
}

void TOuterGlowTextPainter::DrawOnCanvas(TCanvas& canvas, PainterText text, const TRect& rect, std::uint32_t format,
                                         bool alphaMode, bool premultiplied) {
  if (alphaMode) return TTextPainter::DrawOnCanvas(canvas, text, rect, format, alphaMode, premultiplied);
  TFont& font = canvas.Font();
  TColor textColor = font.Color();
  if (Radius() != 0) {
    font.SetColor(glowColor_);
    TRadiateTextPainter::DrawOnCanvas(canvas, text, GlowRect(rect), format, false, premultiplied);
  }
  font.SetColor(textColor);
  TRect textRect = TextRect(rect);
  // When the insets exceed the rect, the negative size collapses to zero, and the base draw then
  // treats the rect as empty.
  textRect.Right = std::max(textRect.Right, textRect.Left);
  textRect.Bottom = std::max(textRect.Bottom, textRect.Top);
  TTextPainter::DrawOnCanvas(canvas, text, textRect, format, false, premultiplied);
}

void TOuterGlowTextPainter::MeasureOnCanvas(TCanvas& canvas, PainterText text, TRect& rect, std::uint32_t format) {
  TRadiateTextPainter::MeasureOnCanvas(canvas, text, rect, format);
  // Example: 50 x 12 with radius 3 and offset (2, 1) measures 58 x 19, and TextRect then gives
  // back 50 x 12.
  if (rect.Width() != 0 && rect.Height() != 0) {
    rect.Right += offset_.X;
    rect.Bottom += offset_.Y;
  }
}

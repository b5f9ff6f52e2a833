// Port: the system's text layout and glyph rendering, shaped like DrawTextW
// and DrawTextA. Text is drawn white on black into a coverage mask (one byte
// per pixel, 255 where a glyph fully covers it), which the text painters turn
// into coloured, premultiplied or glowing text. GDI in the product; a
// deterministic fixed-cell rasterizer in tests.
#pragma once

#include <cstdint>

#include "platform/Text.h"

namespace platform {

// A LOGFONT as far as the program sets one.
struct FontDescription {
  String name;
  int height = 0;  // negative: character height in pixels, as lfHeight
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

struct TextBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Where drawn text lands: width * height bytes, top-down, all 0 beforehand.
struct CoverageMask {
  int width = 0;
  int height = 0;
  std::uint8_t* coverage = nullptr;
};

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // As DrawTextW with the font selected and `box` in mask pixels: returns the
  // height of the text. With DT_CALCRECT in `format` nothing is drawn (the
  // mask may be null) and `box` gets the text's extent as its right and bottom.
  virtual int RenderText(const FontDescription& font, const String& text, TextBox& box, std::uint32_t format,
                         const CoverageMask* mask) = 0;
  // The same for text in the ANSI code page (DrawTextA).
  virtual int RenderTextAnsi(const FontDescription& font, const AnsiString& text, TextBox& box,
                             std::uint32_t format, const CoverageMask* mask) = 0;
};

}  // namespace platform

// A deterministic stand-in for GDI's text drawing: every character is a cell
// |font height| pixels high and half as wide (a zero height counts as 16, as
// the system font roughly is). A visible character inks its cell fully except
// the last column (bold inks that too) and the top and bottom rows (underline
// inks the bottom row); spaces, tabs and line breaks ink nothing. Layout
// follows DrawText: lines at line breaks unless single-line; word breaks at
// spaces to fit the width; left, centred or right lines; vertical centring and
// bottom alignment only for single lines; tabs to every eighth cell with
// DT_EXPANDTABS, otherwise nothing; drawing clipped to the box; empty text
// measures one line high and no width, as GDI's does.
#pragma once

#include "platform/TextRasterizer.h"

namespace sim {

class FixedCellRasterizer final : public platform::TextRasterizer {
 public:
  static int CellHeight(const platform::FontDescription& font);
  static int CellWidth(const platform::FontDescription& font);

  // Every measuring and drawing call so far, so a test sees text drawn again
  // that could have been kept.
  int Calls() const { return calls_; }

  int RenderText(const platform::FontDescription& font, const String& text, platform::TextBox& box,
                 std::uint32_t format, const platform::CoverageMask* mask) override;
  int RenderTextAnsi(const platform::FontDescription& font, const AnsiString& text, platform::TextBox& box,
                     std::uint32_t format, const platform::CoverageMask* mask) override;

 private:
  int calls_ = 0;
};

}  // namespace sim

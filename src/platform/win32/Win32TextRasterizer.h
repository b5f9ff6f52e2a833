// Win32 adapter of the text rasterizer port: GDI's DrawText with an
// antialiased font, white on black in a 32-bit DIB section.
#pragma once

#include "platform/TextRasterizer.h"

namespace win32 {

class Win32TextRasterizer final : public platform::TextRasterizer {
 public:
  int RenderText(const platform::FontDescription& font, const String& text, platform::TextBox& box,
                 std::uint32_t format, const platform::CoverageMask* mask) override;
  int RenderTextAnsi(const platform::FontDescription& font, const AnsiString& text, platform::TextBox& box,
                     std::uint32_t format, const platform::CoverageMask* mask) override;
};

}  // namespace win32

/*
 * Measures text with GDI's DrawText, or rasterizes it into a grey-scale coverage mask. Render
 * builds an antialiased font from a FontDescription and selects it into a fresh memory DC. When a
 * mask is given and DT_CALCRECT is not set, it also selects a top-down 32-bit DIB section the same
 * size as the mask, draws the text white and transparent, and copies one byte per pixel out as
 * coverage. GdiObject, MemoryDc and Selection tie each GDI object to a scope, and their
 * declaration order makes each selection unwind before the object it holds is deleted. The two
 * public methods differ only in calling DrawTextW or DrawTextA.
 */
#include "platform/win32/Win32TextRasterizer.h"

#include "platform/win32/NativeWindows.h"

#include <algorithm>

#include "platform/win32/WideText.h"

namespace win32 {
namespace {

// Owns one GDI object and deletes it when the scope ends; a null handle from a failed creation is
// skipped.
class GdiObject {
 public:
  explicit GdiObject(HGDIOBJ object) : object_(object) {}
  ~GdiObject() {
    if (object_) DeleteObject(object_);
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  HGDIOBJ Get() const { return object_; }

 private:
  HGDIOBJ object_;
};

// A memory DC compatible with the screen (null argument), deleted when the scope ends; holds null
// if creation failed.
class MemoryDc {
 public:
  MemoryDc() : dc_(CreateCompatibleDC(nullptr)) {}
  ~MemoryDc() {
    if (dc_) DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// An object selected into a DC for the guard's life, the previous one put
// back when it goes. Windows refuses DeleteObject on an object still selected
// into a DC (and the object then leaks), so the guard must go before the
// object's owner does.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selection() {
    if (previous_) SelectObject(dc_, previous_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

HFONT MakeFont(const platform::FontDescription& font) {
  LOGFONTW description{};
  description.lfHeight = font.height;
  description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  description.lfItalic = font.italic;
  description.lfUnderline = font.underline;
  description.lfStrikeOut = font.strikeOut;
  description.lfCharSet = DEFAULT_CHARSET;
  // Grey-scale antialiasing: ClearType would colour the edges, and the
  // coverage is read from one channel only.
  description.lfQuality = ANTIALIASED_QUALITY;
  // Truncates the face name so the terminator left by value-initialising the struct survives: a
  // 40-unit name keeps LF_FACESIZE - 1 = 31 units.
  std::size_t length = std::min<std::size_t>(font.name.size(), LF_FACESIZE - 1);
  std::copy_n(Wide(font.name), length, description.lfFaceName);
  return CreateFontIndirectW(&description);
}

template <typename Draw>
int Render(const platform::FontDescription& font, platform::TextBox& box, std::uint32_t format,
           const platform::CoverageMask* mask, Draw draw) {
  // Destruction runs in reverse: fontSelection restores the DC's old font, then the DC is deleted,
  // then the font, which is no longer selected anywhere.
  GdiObject gdiFont(MakeFont(font));
  MemoryDc dc;
  Selection fontSelection(dc.Get(), gdiFont.Get());
  RECT rect{box.left, box.top, box.right, box.bottom};
  // Measuring, or no mask to fill: draw on the bare memory DC and copy the rectangle DrawText
  // leaves back into box.
  if ((format & DT_CALCRECT) || !mask) {
    int height = draw(dc.Get(), &rect);
    box = {rect.left, rect.top, rect.right, rect.bottom};
    return height;
  }
  if (mask->width <= 0 || mask->height <= 0) return 0;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = mask->width;
  // A negative height makes the DIB top-down, so its first row is the top line of the mask and the
  // copy below walks rows in mask order.
  info.bmiHeader.biHeight = -mask->height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiObject dib(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib.Get()) return 0;
  Selection dibSelection(dc.Get(), dib.Get());
  SetTextColor(dc.Get(), RGB(255, 255, 255));
  SetBkMode(dc.Get(), TRANSPARENT);
  int height = draw(dc.Get(), &rect);
  // GDI may batch drawing calls; flushing makes sure the text is in the bits before they are read
  // directly.
  GdiFlush();
  const auto* pixels = static_cast<const std::uint8_t*>(bits);
  std::size_t count = static_cast<std::size_t>(mask->width) * mask->height;
  // Takes the first byte of each 4-byte pixel as coverage. The text is white with grey-scale
  // smoothing, so every channel holds the same level. The mask's coverage must hold width * height
  // entries: a 10 x 4 mask reads 40 bytes, one per pixel.
  for (std::size_t i = 0; i < count; ++i) mask->coverage[i] = pixels[i * 4];
  return height;
}

}  // namespace

int Win32TextRasterizer::RenderText(const platform::FontDescription& font, const String& text, platform::TextBox& box,
                                    std::uint32_t format, const platform::CoverageMask* mask) {
  return Render(font, box, format, mask, [&](HDC dc, RECT* rect) {
    return DrawTextW(dc, Wide(text), static_cast<int>(text.size()), rect, format);
  });
}

int Win32TextRasterizer::RenderTextAnsi(const platform::FontDescription& font, const AnsiString& text,
                                        platform::TextBox& box, std::uint32_t format,
                                        const platform::CoverageMask* mask) {
  return Render(font, box, format, mask, [&](HDC dc, RECT* rect) {
    return DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), rect, format);
  });
}

}  // namespace win32

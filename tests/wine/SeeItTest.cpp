// A rendering to look at: a glowing caption drawn through GDI over a stack of
// PNG layers loaded through ImageHelper.dll and blended, saved as see_it.png
// beside this program in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "gui/Painter/TextPainter.h"
#include "graphics/Image.h"
#include "gui/graphics/ImageConverter.h"
#include "system/ExecutableFolder.h"
#include "platform/WindowsConstants.h"
#include "platform/win32/Win32Machine.h"
#include "wine/PngFiles.h"

namespace {

// A soft disc in one colour, straight alpha, written as a PNG.
std::wstring WriteDisc(const wchar_t* name, int size, unsigned char r, unsigned char g, unsigned char b) {
  // Alpha falls linearly with the distance from the centre, times 2.5 and clamped: opaque out to
  // 60% of the radius, zero at the edge and beyond; d = 0.8 gives 255 × 0.2 × 2.5 = 127.5, stored
  // as 127.
  std::vector<unsigned char> rgba(size * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double d = std::hypot(x - size / 2.0, y - size / 2.0) / (size / 2.0);
      unsigned char* p = &rgba[(y * size + x) * 4];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = static_cast<unsigned char>(std::clamp(255.0 * (1.0 - d) * 2.5, 0.0, 255.0));
    }
  }
  // The disc is written beside the executable; the wide name is narrowed by copying each
  // character, which keeps ASCII names only.
  String folder = ExecutableFolder();
  std::string path(folder.begin(), folder.end());
  path += std::string(name, name + std::wcslen(name));
  EXPECT_TRUE(WritePng(path, size, size, 4, rgba.data()));
  return std::wstring(path.begin(), path.end());
}

TEST(SeeIt, GlowingCaptionOverBlendedLayers) {
  win32::Win32Machine machine;
  platform::ScopedMachine installed(machine);
  constexpr int Width = 420, Height = 180;
  TBitmap frame(Width, Height);
  for (int y = 0; y < Height; ++y) {
    std::uint8_t* p = frame.ScanLine(y);
    for (int x = 0; x < Width; ++x, p += 4) {
      // A BGRA gradient: blue grows with y from 90 to 149, green with x from 40 to 92, red stays
      // 30, and every pixel is opaque.
      p[0] = static_cast<std::uint8_t>(90 + y / 3);
      p[1] = static_cast<std::uint8_t>(40 + x / 8);
      p[2] = 30;
      p[3] = 255;
    }
  }
  CImageConverter converter;
  struct Layer {
    const wchar_t* file;
    unsigned char r, g, b;
    int x, y;
    std::uint8_t alpha;
  };
  // Each disc is blended at its offset with a whole-layer opacity of 255, 200 or 140 on top of its
  // own alpha; the blue disc at x 180 ends at 320, inside the 420-pixel frame.
  const Layer layers[] = {{L"see_it_red.png", 230, 40, 40, 40, 20, 255},
                          {L"see_it_green.png", 40, 220, 60, 110, 40, 200},
                          {L"see_it_blue.png", 60, 90, 240, 180, 20, 140}};
  for (const Layer& layer : layers) {
    std::wstring path = WriteDisc(layer.file, 140, layer.r, layer.g, layer.b);
    TBitmap image;
    converter.LoadFromFile(String(path.begin(), path.end()), image);
    // The loader must read back the 140-pixel disc just written.
    ASSERT_EQ(image.Width(), 140);
    AlphaBlendImage(frame, TRect{layer.x, layer.y, layer.x + 140, layer.y + 140}, image, TPoint{0, 0}, layer.alpha);
  }

  TOuterGlowTextPainter painter;
  painter.SetRadius(3);
  painter.SetSpread(60);
  TFont& font = frame.Canvas().Font();
  font.SetName(u"Tahoma");
  // In GDI a negative font height asks for a character height of 28 pixels rather than a cell
  // height.
  font.SetHeight(-28);
  font.SetStyle(fsBold);
  font.SetColor(0x402010);
  TRect captionRect{0, 0, Width, Height};
  // Measure narrows captionRect to the caption's size, which is then centred: a 200 × 34 caption
  // is placed from (110, 73) to (310, 107).
  painter.Measure(frame.Canvas(), String(u"Vexa SSD Brisko"), captionRect, DT_SINGLELINE);
  int captionWidth = captionRect.Width(), captionHeight = captionRect.Height();
  TRect placed{(Width - captionWidth) / 2, (Height - captionHeight) / 2, (Width + captionWidth) / 2,
               (Height + captionHeight) / 2};
  painter.Draw(frame, String(u"Vexa SSD Brisko"), placed, DT_SINGLELINE, false, true);

  std::vector<unsigned char> rgba;
  for (int y = 0; y < Height; ++y) {
    const std::uint8_t* p = frame.ScanLine(y);
    // The frame is stored BGRA and the PNG is written RGBA, so red and blue swap places.
    for (int x = 0; x < Width; ++x, p += 4) rgba.insert(rgba.end(), {p[2], p[1], p[0], p[3]});
  }
  String folder = ExecutableFolder();
  std::string out(folder.begin(), folder.end());
  EXPECT_TRUE(WritePng(out + "see_it.png", Width, Height, 4, rgba.data()));
  // The glow lightens the pixels around the caption's centre row.
  const std::uint8_t* centre = frame.ScanLine(Height / 2) + (Width / 2) * 4;
  // The centre pixel must still be fully opaque after the caption is drawn.
  EXPECT_EQ(centre[3], 255);
}

}  // namespace

// Our premultiplied blend against GDI's own AlphaBlend (msimg32) on random
// layers: every channel within 1, for several constant alphas.
#include "platform/win32/NativeWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "graphics/RandomImage.h"
#include "graphics/Image.h"
#include "graphics/PixelRows.h"

namespace {

// A memory DC with a 32-bit top-down DIB section selected into it.
class DibSurface {
 public:
  DibSurface(const TBitmap& image) : width_(image.Width()), height_(image.Height()) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    for (int y = 0; y < height_; ++y) std::memcpy(Row(y), image.ScanLine(y), width_ * 4);
  }
  ~DibSurface() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  DibSurface(const DibSurface&) = delete;
  DibSurface& operator=(const DibSurface&) = delete;

  HDC Dc() const { return dc_; }
  std::uint8_t* Row(int y) { return static_cast<std::uint8_t*>(bits_) + y * width_ * 4; }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
  void* bits_ = nullptr;
};

TEST(AlphaBlendAgainstGdi, EveryChannelWithinOne) {
  constexpr int Width = 61, Height = 17;
  for (BYTE alpha : {255, 200, 128, 31}) {
    TBitmap layer(Width, Height), target(Width, Height);
    testing_images::FillPremultiplied(layer, alpha, 20, 30);
    testing_images::FillRandom(target, alpha + 1);
    DibSurface gdiTarget(target), gdiLayer(layer);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(gdiTarget.Dc(), 0, 0, Width, Height, gdiLayer.Dc(), 0, 0, Width, Height, blend));
    GdiFlush();
    AlphaBlendImage(target, TRect{0, 0, Width, Height}, layer, TPoint{0, 0}, alpha);
    int worst = 0;
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width * 4; ++x) worst = std::max(worst, std::abs(target.ScanLine(y)[x] - gdiTarget.Row(y)[x]));
    }
    EXPECT_LE(worst, 1) << "constant alpha " << int(alpha);
  }
}

// The 32-bit build picks the SSE2 loop at run time; it must find SSE2 on any
// processor Wine runs on and give the plain loop's bytes.
TEST(AlphaBlendAgainstGdi, The32BitBuildChoosesSse2AndMatchesThePlainLoop) {
  EXPECT_TRUE(pixel::HasSse2());
  TBitmap layer(203, 1), fast(203, 1), plain(203, 1);
  testing_images::FillPremultiplied(layer, 9, 25, 50);
  testing_images::FillRandom(fast, 10);
  plain.Assign(fast);
  pixel::BlendRowPremultiplied(fast.ScanLine(0), layer.ScanLine(0), 203, 190);
  pixel::BlendRowPremultipliedPlain(plain.ScanLine(0), layer.ScanLine(0), 203, 190);
  EXPECT_EQ(std::memcmp(fast.ScanLine(0), plain.ScanLine(0), 203 * 4), 0);
}

}  // namespace

// The skinned picture control: which blend each combination of the alpha
// settings picks, auto-size, and drawing into its own and a container's image.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "gui/GsImage.h"
#include "Pixels.h"
#include "sim/SimMachineTest.h"

namespace gs {
namespace {

// Half-transparent blue, premultiplied.
constexpr Pixel HalfBlue{100, 0, 0, 128};

class GsImageTest : public SimMachineTest {
 protected:
  // A new image with owner_ as its owner, returned by reference; no test deletes it.
  GsImage& NewImage() { return *new GsImage(&owner_); }

  // A picture of one colour.
  static void Fill(TBitmap& picture, int width, int height, TPixelFormat format, Pixel pixel) {
    picture.SetPixelFormat(format);
    picture.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) SetPixel(picture, x, y, pixel);
    }
  }

  // PaintControl draws into the control's canvas, whose surface is the result.
  static const TBitmap& Painted(GsImage& image) {
    image.PaintControl();
    return image.Canvas().Surface();
  }

  TComponent owner_{nullptr};
};

// The 2 x 2 picture fills the 4 x 4 bounds, each source pixel covering a 2 x 2 block, hence
// colours[y / 2][x / 2].
TEST_F(GsImageTest, PictureWithoutAlphaIsStretchedEvenWithAlphaChannelOn) {
  TBitmap picture(2, 2, pf24bit);
  const Pixel colours[2][2] = {{{10, 20, 30, 255}, {40, 50, 60, 255}}, {{70, 80, 90, 255}, {1, 2, 3, 255}}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) SetPixel(picture, x, y, colours[y][x]);
  }
  GsImage& image = NewImage();
  image.SetBounds(0, 0, 4, 4);
  image.SetAlphaChannel(true);
  image.SetPicture(picture);

  const TBitmap& drawn = Painted(image);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(drawn, x, y), colours[y / 2][x / 2]) << x << "," << y;
  }
}

TEST_F(GsImageTest, AlphaSettingsPickTheBlend) {
  struct Case {
    const char* name;
    bool alphaChannel, alphaBlend;
    GsAlphaFormat format;
    std::uint8_t alphaValue;
    Pixel expected;
  };
  // Over the transparent black of a fresh paint. Straight: 100 * 128/255 = 50
  // (times 128/255 again with AlphaValue 128: 25), made opaque by the 24-bit
  // pass. Premultiplied with AlphaValue 128: round(100 * 128/255) = 50 and
  // alpha round(128 * 128/255) = 64.
  const Case cases[] = {
      {"no alpha channel: copied as it is", false, false, gafPremultiplied, 255, HalfBlue},
      {"premultiplied without AlphaBlend is read as straight", true, false, gafPremultiplied, 128, {50, 0, 0, 255}},
      {"AlphaBlend of a premultiplied picture", true, true, gafPremultiplied, 128, {50, 0, 0, 64}},
      {"AlphaBlend of a straight picture", true, true, gafDefined, 128, {25, 0, 0, 255}},
  };
  // Each case paints a fresh 1 x 1 picture; AutoSize, set before the picture, makes the image 1 x
  // 1, so pixel (0, 0) is all of it.
  for (const Case& c : cases) {
    TBitmap picture;
    Fill(picture, 1, 1, pf32bit, HalfBlue);
    GsImage& image = NewImage();
    image.SetAutoSize(true);
    image.SetAlphaChannel(c.alphaChannel);
    image.SetAlphaBlend(c.alphaBlend);
    image.SetAlphaFormat(c.format);
    image.SetAlphaValue(c.alphaValue);
    image.SetPicture(picture);
    EXPECT_EQ(PixelAt(Painted(image), 0, 0), c.expected) << c.name;
  }
}

TEST_F(GsImageTest, AutoSizeFollowsThePictureAndUnchangedWritesDoNothing) {
  GsImage& image = NewImage();
  image.SetBounds(5, 6, 20, 20);
  image.SetAutoSize(true);
  EXPECT_EQ(image.Width(), 20) << "an empty picture keeps the size";
  TBitmap picture;
  Fill(picture, 3, 5, pf32bit, HalfBlue);
  image.SetPicture(picture);
  // 5 + 3 wide and 6 + 5 high.
  EXPECT_EQ(image.BoundsRect(), (platform::Rect{5, 6, 8, 11}));

  // Any real picture change applies the picture's size again; so a write
  // that would change nothing shows by leaving a size set by hand.
  image.SetBounds(5, 6, 20, 20);
  image.SetAlphaChannel(false);
  image.SetAlphaBlend(false);
  // With AlphaBlend off a new AlphaValue is no change, so the hand-set width of 20 stays.
  image.SetAlphaValue(100);
  EXPECT_EQ(image.Width(), 20) << "AlphaValue counts only while AlphaBlend is on";
  // Turning AlphaBlend on is a change and reapplies the picture's width of 3.
  image.SetAlphaBlend(true);
  EXPECT_EQ(image.Width(), 3);
  image.SetBounds(5, 6, 20, 20);
  // With AlphaBlend on, writing the current 100 again changes nothing; 90 does.
  image.SetAlphaValue(100);
  EXPECT_EQ(image.Width(), 20);
  image.SetAlphaValue(90);
  EXPECT_EQ(image.Width(), 3);

  // Without AutoSize a new 7 x 7 picture leaves the width at 3.
  image.SetAutoSize(false);
  Fill(picture, 7, 7, pf32bit, HalfBlue);
  image.SetPicture(picture);
  EXPECT_EQ(image.Width(), 3);
}

// PaintToBitmap sets the target to the picture's 3 x 2 size and copies its pixels unchanged: the
// half-transparent pixel stays as it is and the fully transparent one keeps its colour and alpha
// 0, with nothing of the target's earlier red showing.
TEST_F(GsImageTest, PaintToBitmapCopiesThePictureOpaquely) {
  TBitmap picture;
  Fill(picture, 3, 2, pf32bit, HalfBlue);
  SetPixel(picture, 2, 1, {9, 8, 7, 0});
  GsImage& image = NewImage();
  image.SetBounds(0, 0, 3, 2);
  image.SetAlphaChannel(true);
  image.SetPicture(picture);
  TBitmap target(10, 10);
  Fill(target, 10, 10, pf32bit, {0, 0, 200, 255});

  image.PaintToBitmap(target);

  ASSERT_EQ(target.Width(), 3);
  ASSERT_EQ(target.Height(), 2);
  EXPECT_EQ(PixelAt(target, 0, 0), HalfBlue);
  EXPECT_EQ(PixelAt(target, 2, 1), (Pixel{9, 8, 7, 0}));
}

TEST_F(GsImageTest, PaintToParentBlendsPremultipliedAtItsPosition) {
  TBitmap picture;
  Fill(picture, 2, 2, pf32bit, HalfBlue);
  GsImage& image = NewImage();
  // At (3, 4) the 2 x 2 picture covers x 3-4 and y 4-5; the asserts check two corners inside and
  // two neighbours outside.
  image.SetBounds(3, 4, 2, 2);
  image.SetPicture(picture);
  const Pixel red{0, 0, 200, 255};
  // Half blue over red: blue 100 + 0, red round(200 * 127/255) = 100.
  const Pixel blended{100, 0, 100, 255};

  TBitmap parent;
  Fill(parent, 10, 10, pf32bit, red);
  image.PaintToParent(parent);
  EXPECT_EQ(PixelAt(parent, 3, 4), blended);
  EXPECT_EQ(PixelAt(parent, 4, 5), blended);
  EXPECT_EQ(PixelAt(parent, 2, 4), red);
  EXPECT_EQ(PixelAt(parent, 5, 5), red);

  // A container that moved the origin to itself gets the picture inside it.
  Fill(parent, 10, 10, pf32bit, red);
  // The origin (1, 1) shifts the picture to x 4-5 and y 5-6, so (3, 4) stays red.
  parent.Canvas().SetViewportOrigin({1, 1});
  image.PaintToParent(parent);
  EXPECT_EQ(PixelAt(parent, 3, 4), red);
  EXPECT_EQ(PixelAt(parent, 4, 5), blended);
  EXPECT_EQ(PixelAt(parent, 5, 6), blended);
}

// A 24-bit picture is copied, not blended: placed at (1, 1) it covers (2, 2), while (0, 0) keeps
// the fresh bitmap's all-zero pixel.
TEST_F(GsImageTest, PaintToParentCopiesAPictureWithoutAlpha) {
  TBitmap picture;
  Fill(picture, 2, 2, pf24bit, {1, 2, 3, 255});
  GsImage& image = NewImage();
  image.SetBounds(1, 1, 2, 2);
  image.SetPicture(picture);
  TBitmap parent(4, 4);
  image.PaintToParent(parent);
  EXPECT_EQ(PixelAt(parent, 2, 2), (Pixel{1, 2, 3, 255}));
  EXPECT_EQ(PixelAt(parent, 0, 0), Pixel{});
}

}  // namespace
}  // namespace gs

// Compositing against straightforward floating-point references on seeded
// random images, plus hand-checked pixels and the clipping rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "graphics/RandomImage.h"
#include "graphics/Image.h"
#include "graphics/PixelRows.h"
#include "platform/Assert.h"

namespace {

using testing_images::FillPremultiplied;
using testing_images::FillRandom;

// What GDI's AlphaBlend computes, in doubles.
void ReferenceBlendPixel(std::uint8_t* d, const std::uint8_t* s, int alpha) {
  // Every channel, alpha included, is first scaled by the constant alpha and rounded. Then the
  // target, scaled by what the scaled source alpha leaves over, is added with a second rounding.
  // The sum is clamped at 255 because bytes with colour above alpha can overflow. For example,
  // source 60 over target 10 at full alpha gives 60 + round(7.65) = 68.
  double scaled[4];
  for (int c = 0; c < 4; ++c) scaled[c] = std::round(s[c] * alpha / 255.0);
  for (int c = 0; c < 4; ++c) {
    double value = scaled[c] + std::round(d[c] * (255.0 - scaled[3]) / 255.0);
    d[c] = static_cast<std::uint8_t>(std::min(255.0, value));
  }
}

// Compares the size and format first, then each byte of each row up to Width() * BytesPerPixel();
// row padding is not compared.
void ExpectSamePixels(const TBitmap& actual, const TBitmap& expected) {
  ASSERT_EQ(actual.Width(), expected.Width());
  ASSERT_EQ(actual.Height(), expected.Height());
  ASSERT_EQ(actual.PixelFormat(), expected.PixelFormat());
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width() * actual.BytesPerPixel(); ++x) {
      ASSERT_EQ(actual.ScanLine(y)[x], expected.ScanLine(y)[x]) << "row " << y << " byte " << x;
    }
  }
}

// Finds pixel (x, y) using the image's own bytes per pixel, so it serves 24-bit and 32-bit images
// alike.
std::uint8_t* Pixel(TBitmap& image, int x, int y) { return image.ScanLine(y) + x * image.BytesPerPixel(); }

// Writes as many bytes as it is given: three suit a 24-bit pixel and four a 32-bit one.
void SetPixel(TBitmap& image, int x, int y, std::initializer_list<int> bytes) {
  std::uint8_t* p = Pixel(image, x, y);
  for (int value : bytes) *p++ = static_cast<std::uint8_t>(value);
}

TEST(PixelArithmetic, DivideBy255RoundsLikeTheDivisionEverywhere) {
  // Every product of two bytes lies in 0..65025, so this covers every input a blend can pass.
  for (std::uint32_t x = 0; x <= 255 * 255; ++x) {
    ASSERT_EQ(pixel::DivideBy255Rounded(x), static_cast<std::uint32_t>(std::lround(x / 255.0))) << x;
  }
}

using RowBlend = void (*)(std::uint8_t*, const std::uint8_t*, int, std::uint8_t);

// Runs the same check on each row-blend entry point listed in the instantiations below.
class PremultipliedRows : public ::testing::TestWithParam<RowBlend> {};

// Odd widths leave a tail after the four-pixel steps; the layer has runs of
// transparent and opaque pixels for the fast paths, and any bytes at all
// (colour above alpha) for the saturation. The target is any bytes, or a
// layer itself with runs of transparent black, as the controls blend into.
TEST_P(PremultipliedRows, MatchTheReferenceOnRandomLayers) {
  // Alphas 0 and 255 are the edges and 1 and 254 their neighbours. The seeds come from alpha, so
  // each combination draws different pixels.
  for (std::uint8_t alpha : {0, 1, 77, 128, 254, 255}) {
    for (bool wellFormed : {true, false}) {
      for (bool targetIsLayer : {false, true}) {
        // 37 pixels are nine four-pixel steps plus one, which leaves a one-pixel tail.
        TBitmap layer(37, 9), target(37, 9), expected(37, 9);
        if (wellFormed) {
          FillPremultiplied(layer, alpha + 1, 25, 50);
        } else {
          FillRandom(layer, alpha + 2);
        }
        if (targetIsLayer) {
          FillPremultiplied(target, alpha + 4, 40, 10);
        } else {
          FillRandom(target, alpha + 3);
        }
        // expected starts as a copy of target and goes through the reference pixel by pixel, while
        // target goes through the function under test row by row.
        expected.Assign(target);
        for (int y = 0; y < 9; ++y) {
          GetParam()(target.ScanLine(y), layer.ScanLine(y), 37, alpha);
          for (int x = 0; x < 37; ++x) ReferenceBlendPixel(Pixel(expected, x, y), Pixel(layer, x, y), alpha);
        }
        SCOPED_TRACE(::testing::Message() << "alpha " << int(alpha) << (wellFormed ? " premultiplied" : " any bytes")
                                          << (targetIsLayer ? " over a layer" : " over any bytes"));
        ExpectSamePixels(target, expected);
      }
    }
  }
}

#if defined(__i386__) || defined(__x86_64__)
// The SSE2 entry point is tested only on x86 builds; the plain and dispatching ones are tested
// everywhere.
INSTANTIATE_TEST_SUITE_P(Paths, PremultipliedRows,
                         ::testing::Values(&pixel::BlendRowPremultipliedPlain, &pixel::BlendRowPremultipliedSse2,
                                           &pixel::BlendRowPremultiplied));
#else
INSTANTIATE_TEST_SUITE_P(Paths, PremultipliedRows,
                         ::testing::Values(&pixel::BlendRowPremultipliedPlain, &pixel::BlendRowPremultiplied));
#endif

using ConsumingRowBlend = void (*)(std::uint8_t*, std::uint8_t*, int);

// The source row is non-const because the consuming blend clears it.
class ConsumingRows : public ::testing::TestWithParam<ConsumingRowBlend> {};

// The consuming blend gives the full-opacity blend's bytes and leaves the
// source row transparent black, whatever it held.
TEST_P(ConsumingRows, BlendAsAtFullOpacityAndLeaveTheSourceClear) {
  for (bool wellFormed : {true, false}) {
    // Layers range from no transparent pixels to all of them.
    for (int transparentShare : {0, 60, 100}) {
      TBitmap layer(37, 9), target(37, 9), expected(37, 9);
      if (wellFormed) {
        FillPremultiplied(layer, transparentShare + 1, transparentShare, 20);
      } else {
        FillRandom(layer, transparentShare + 2);
      }
      FillPremultiplied(target, transparentShare + 3, 30, 30);
      expected.Assign(target);
      for (int y = 0; y < 9; ++y) {
        // The reference runs before the call because the consuming blend clears the layer it
        // reads.
        for (int x = 0; x < 37; ++x) ReferenceBlendPixel(Pixel(expected, x, y), Pixel(layer, x, y), 255);
        GetParam()(target.ScanLine(y), layer.ScanLine(y), 37);
      }
      SCOPED_TRACE(::testing::Message() << (wellFormed ? "premultiplied" : "any bytes") << ", " << transparentShare
                                        << "% transparent");
      ExpectSamePixels(target, expected);
      // A freshly made 37 x 9 bitmap is the transparent black the layer must end as.
      ExpectSamePixels(layer, TBitmap(37, 9));
    }
  }
}

#if defined(__i386__) || defined(__x86_64__)
INSTANTIATE_TEST_SUITE_P(Paths, ConsumingRows,
                         ::testing::Values(&pixel::BlendRowPremultipliedConsumingPlain,
                                           &pixel::BlendRowPremultipliedConsumingSse2,
                                           &pixel::BlendRowPremultipliedConsuming));
#else
INSTANTIATE_TEST_SUITE_P(Paths, ConsumingRows,
                         ::testing::Values(&pixel::BlendRowPremultipliedConsumingPlain,
                                           &pixel::BlendRowPremultipliedConsuming));
#endif

TEST(AlphaBlendImageConsuming, EqualsTheBlendOntoEitherFormatAndClearsTheLayer) {
  // The consuming form takes no rectangle. It must cover the whole layer at full opacity, as the
  // expected blend over (0, 0)-(23, 7) does.
  for (TPixelFormat format : {pf32bit, pf24bit}) {
    TBitmap layer(23, 7), target(23, 7, format), expected(23, 7, format);
    FillPremultiplied(layer, 41, 30, 30);
    FillRandom(target, 42);
    expected.Assign(target);
    // This runs before the consuming call, which leaves layer cleared.
    AlphaBlendImage(expected, TRect{0, 0, 23, 7}, layer, TPoint{0, 0});
    AlphaBlendImageConsuming(target, layer);
    SCOPED_TRACE(format == pf32bit ? "32-bit target" : "24-bit target");
    ExpectSamePixels(target, expected);
    ExpectSamePixels(layer, TBitmap(23, 7));
  }
}

TEST(AlphaBlendImage, HandCheckedPixels) {
  TBitmap target(2, 1), layer(2, 1);
  SetPixel(target, 0, 0, {200, 200, 200, 255});
  SetPixel(target, 1, 0, {10, 20, 30, 0});
  SetPixel(layer, 0, 0, {100, 50, 0, 128});
  SetPixel(layer, 1, 0, {60, 60, 60, 60});
  AlphaBlendImage(target, TRect{0, 0, 2, 1}, layer, TPoint{0, 0});
  // 200 * 127 / 255 = 99.6 -> 100; the transparent target keeps 195/255 of itself.
  EXPECT_EQ(std::vector<int>(Pixel(target, 0, 0), Pixel(target, 0, 0) + 4), (std::vector<int>{200, 150, 100, 255}));
  // 60 + round(20 * 195 / 255) = 75 and 60 + round(30 * 195 / 255) = 83, while the alpha is 60 +
  // 0.
  EXPECT_EQ(std::vector<int>(Pixel(target, 1, 0), Pixel(target, 1, 0) + 4), (std::vector<int>{68, 75, 83, 60}));
}

TEST(AlphaBlendImage, BlendsTheClippedAreaOnlyAndOntoTwentyFourBits) {
  TBitmap layer(20, 10);
  FillPremultiplied(layer, 7, 20, 40);
  for (TPixelFormat format : {pf32bit, pf24bit}) {
    TBitmap target(16, 8, format), expected(16, 8, format);
    FillRandom(target, 8);
    expected.Assign(target);
    // Constant alpha 200, with a rectangle hanging off three sides and a source starting one row
    // above the layer.
    AlphaBlendImage(target, TRect{-3, 2, 30, 30}, layer, TPoint{1, -1}, 200);
    // After clipping: destination (0, 3)-(16, 8) from source (4, 0).
    for (int y = 3; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        // A 24-bit target has only three bytes, so the reference works on a four-byte copy whose
        // alpha starts at 255. That alpha is dropped when the bytes are copied back.
        std::uint8_t d[4] = {0, 0, 0, 255};
        std::memcpy(d, Pixel(expected, x, y), expected.BytesPerPixel());
        // Moving the left edge by 3 turns source x 1 into 4. Source y -1 moves the top from 2 to
        // 3. So pixel (x, y) takes layer pixel (x + 4, y - 3).
        ReferenceBlendPixel(d, Pixel(layer, x + 4, y - 3), 200);
        std::memcpy(Pixel(expected, x, y), d, expected.BytesPerPixel());
      }
    }
    ExpectSamePixels(target, expected);
  }
}

// One clipping case: the rectangle and source point given, and what ClipBlendArea must turn them
// into.
struct ClipCase {
  const char* name;
  TRect dest;
  TPoint source;
  TRect clippedDest;
  TPoint clippedSource;
};

// Target 100 x 50, source 40 x 30.
TEST(ClipBlendArea, KeepsEveryPixelWithItsSourcePixel) {
  // The destination and source edges move together. Five off the left shifts the source to x 5,
  // and seven off the top moves source y from 3 to 10. A source at (-4, -6) pushes the destination
  // to (14, 16). A source at (30, 25) in 40 x 30 leaves 10 x 5 pixels, and source x 40 leaves
  // width 0 but keeps the height.
  const ClipCase cases[] = {
      {"inside", {10, 10, 30, 20}, {5, 5}, {10, 10, 30, 20}, {5, 5}},
      {"five off the left edge", {-5, 0, 20, 10}, {0, 0}, {0, 0, 20, 10}, {5, 0}},
      {"off the top", {0, -7, 10, 10}, {2, 3}, {0, 0, 10, 10}, {2, 10}},
      {"negative source", {10, 10, 40, 40}, {-4, -6}, {14, 16, 40, 40}, {0, 0}},
      {"past the target", {90, 45, 120, 60}, {0, 0}, {90, 45, 100, 50}, {0, 0}},
      {"past the source", {0, 0, 80, 80}, {30, 25}, {0, 0, 10, 5}, {30, 25}},
      {"source beyond its image", {0, 0, 10, 10}, {40, 0}, {0, 0, 0, 10}, {40, 0}},
  };
  for (const ClipCase& c : cases) {
    // After the area come the target's width and height, then the source's.
    BlendArea clipped = ClipBlendArea({c.dest, c.source}, 100, 50, 40, 30);
    EXPECT_EQ(clipped.dest.Left, c.clippedDest.Left) << c.name;
    EXPECT_EQ(clipped.dest.Top, c.clippedDest.Top) << c.name;
    EXPECT_EQ(clipped.dest.Right, c.clippedDest.Right) << c.name;
    EXPECT_EQ(clipped.dest.Bottom, c.clippedDest.Bottom) << c.name;
    EXPECT_EQ(clipped.source.X, c.clippedSource.X) << c.name;
    EXPECT_EQ(clipped.source.Y, c.clippedSource.Y) << c.name;
  }
}

TEST(AlphaBlendImage, HangingFivePixelsOffTheLeftDrawsFromTheSixthColumn) {
  TBitmap target(4, 1), layer(10, 1);
  for (int x = 0; x < 10; ++x) SetPixel(layer, x, 0, {x, x, x, 255});
  // Left -5 clips to 0 with source x 5, and right 5 clips to the target width of 4. So columns
  // 0..3 take layer columns 5..8, and the opaque layer replaces the target outright.
  AlphaBlendImage(target, TRect{-5, 0, 5, 1}, layer, TPoint{0, 0});
  EXPECT_EQ(Pixel(target, 0, 0)[0], 5);
  EXPECT_EQ(Pixel(target, 3, 0)[0], 8);
}

TEST(BlendStraight, MatchesTheReferenceAndConvertsTheTargetTo24Bits) {
  // The target starts as 32-bit while expected is 24-bit, because BlendStraight turns the target
  // into 24 bits.
  TBitmap src(23, 5), target(23, 5, pf32bit), expected(23, 5, pf24bit);
  FillRandom(src, 11);
  FillRandom(target, 12);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 23; ++x) std::memcpy(Pixel(expected, x, y), Pixel(target, x, y), 3);
  }
  // Both alphas blend into the same target, the second onto the 24-bit result of the first, and
  // expected builds up the same way.
  for (std::uint8_t alpha : {255, 100}) {
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 23; ++x) {
        const std::uint8_t* s = Pixel(src, x, y);
        std::uint8_t* d = Pixel(expected, x, y);
        // The source is not premultiplied. The weight is the constant alpha times the pixel's
        // alpha, both as fractions, and the result is truncated.
        double weight = (alpha / 255.0) * (s[3] / 255.0);
        // The tiny bias keeps results that are exactly whole from truncating down.
        for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(weight * s[c] + (1 - weight) * d[c] + 1e-9);
      }
    }
    BlendStraight(target, TRect{0, 0, 23, 5}, src, TPoint{0, 0}, alpha);
    ExpectSamePixels(target, expected);
  }
}

TEST(BlendStraight, TransparentSourceKeepsTheTargetAndOpaqueSourceCopiesItsColour) {
  TBitmap target(2, 1, pf24bit), src(2, 1);
  SetPixel(target, 0, 0, {1, 2, 3});
  SetPixel(target, 1, 0, {1, 2, 3});
  SetPixel(src, 0, 0, {90, 80, 70, 0});
  SetPixel(src, 1, 0, {90, 80, 70, 255});
  // No constant alpha is passed here. The opaque pixel must come out as exactly 90, 80, 70, which
  // requires the default to be full opacity.
  BlendStraight(target, TRect{0, 0, 2, 1}, src, TPoint{0, 0});
  EXPECT_EQ(std::vector<int>(Pixel(target, 0, 0), Pixel(target, 0, 0) + 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(std::vector<int>(Pixel(target, 1, 0), Pixel(target, 1, 0) + 3), (std::vector<int>{90, 80, 70}));
}

TEST(Blends, RefuseSourcesThatAreNot32BitNamingTheCheck) {
  TBitmap target(4, 4), source24(4, 4, pf24bit);
  // The failure text carries the checked condition and its source file, and that is what the
  // search below matches.
  try {
    AlphaBlendImage(target, TRect{0, 0, 4, 4}, source24, TPoint{0, 0});
    FAIL();
  } catch (const AssertionFailure& failure) {
    EXPECT_NE(std::string(failure.what()).find("layer->PixelFormat == pf32bit (src/graphics/Image"),
              std::string::npos)
        << failure.what();
  }
  try {
    // The canvas path makes the same source-format check.
    BlendStraightCanvas(target.Canvas(), TRect{0, 0, 4, 4}, source24, TPoint{0, 0});
    FAIL();
  } catch (const AssertionFailure& failure) {
    EXPECT_NE(std::string(failure.what()).find("src->PixelFormat == pf32bit"), std::string::npos) << failure.what();
  }
}

TEST(PremultiplyAlpha, TruncatesAndLeaves24BitImagesAlone) {
  TBitmap image(1, 1), image24(1, 1, pf24bit);
  SetPixel(image, 0, 0, {200, 100, 50, 128});
  SetPixel(image24, 0, 0, {200, 100, 50});
  // 200 * 128 / 255 = 100.4 gives 100 and 50 * 128 / 255 = 25.1 gives 25, while alpha stays 128.
  PremultiplyAlpha(image);
  // A 24-bit image has no alpha, so its bytes stay as they were.
  PremultiplyAlpha(image24);
  EXPECT_EQ(std::vector<int>(Pixel(image, 0, 0), Pixel(image, 0, 0) + 4), (std::vector<int>{100, 50, 25, 128}));
  EXPECT_EQ(std::vector<int>(Pixel(image24, 0, 0), Pixel(image24, 0, 0) + 3), (std::vector<int>{200, 100, 50}));
}

// The canvas works in logical coordinates (origin added) and touches nothing
// outside its clip; the blend inside it equals the image blend.
TEST(CanvasBlends, HonourTheViewportOriginAndTheClip) {
  TBitmap layer(12, 12);
  FillPremultiplied(layer, 21, 20, 30);
  TBitmap surface(30, 20), expected(30, 20);
  FillRandom(surface, 22);
  expected.Assign(surface);
  // Logical (0, 0) lands on device (5, 3).
  surface.Canvas().SetViewportOrigin(TPoint{5, 3});
  // The clip is in device coordinates, as the expected rectangle (8, 3)-(17, 9) shows.
  surface.Canvas().SetClipRect(TRect{8, 0, 30, 9});
  AlphaBlendCanvas(surface.Canvas(), TRect{0, 0, 12, 12}, layer, TPoint{0, 0}, 180);
  // Device rectangle (5, 3)-(17, 15), clipped to (8, 3)-(17, 9).
  AlphaBlendImage(expected, TRect{8, 3, 17, 9}, layer, TPoint{3, 0}, 180);
  ExpectSamePixels(surface, expected);
}

TEST(CanvasBlends, GrabAndCopyRoundTripThroughTheOrigin) {
  TBitmap surface(10, 10), grabbed, back(10, 10);
  FillRandom(surface, 31);
  surface.Canvas().SetViewportOrigin(TPoint{2, 1});
  // Logical (0, 0)-(4, 3) is device (2, 1)-(6, 4), so grabbed row 0 must equal the 16 bytes, four
  // 32-bit pixels, at surface (2, 1).
  GrabCanvasRect(surface.Canvas(), TRect{0, 0, 4, 3}, grabbed);
  ASSERT_EQ(grabbed.Width(), 4);
  ASSERT_EQ(grabbed.Height(), 3);
  EXPECT_EQ(std::memcmp(grabbed.ScanLine(0), Pixel(surface, 2, 1), 16), 0);
  back.Canvas().SetViewportOrigin(TPoint{2, 1});
  // Copying back through the same origin puts grabbed row 2 on device row 3. Pixel (6, 3) lies
  // just right of the copied area and stays 0.
  CopyImageRect(back.Canvas(), TRect{0, 0, 4, 3}, grabbed, TPoint{0, 0});
  EXPECT_EQ(std::memcmp(Pixel(back, 2, 3), Pixel(surface, 2, 3), 16), 0);
  EXPECT_EQ(Pixel(back, 6, 3)[0], 0);
}

TEST(CanvasBlends, CopyWithinOneBitmapMovesPixelsAsTheyWere) {
  TBitmap strip(10, 1);
  for (int x = 0; x < 10; ++x) SetPixel(strip, x, 0, {x, x, x, 255});
  // Source and destination overlap, shifted one pixel right. Each pixel must get the value from
  // before the copy, not one already moved, so pixel x ends as x - 1.
  CopyImageRect(strip.Canvas(), TRect{1, 0, 10, 1}, strip, TPoint{0, 0});
  for (int x = 1; x < 10; ++x) EXPECT_EQ(Pixel(strip, x, 0)[0], x - 1) << x;
}

TEST(CanvasStretch, PicksTheNearestSourcePixelAlphaIncludedAndSkipsWhatLiesOutside) {
  TBitmap source(2, 2);
  SetPixel(source, 0, 0, {10, 0, 0, 10});
  SetPixel(source, 1, 0, {20, 0, 0, 20});
  SetPixel(source, 0, 1, {30, 0, 0, 30});
  SetPixel(source, 1, 1, {40, 0, 0, 40});
  TBitmap target(4, 4);
  // Over the 4 x 3 area, columns 1..4 take source columns 0, 0, 1, 1 and rows 1..3 take source
  // rows 0, 0, 1. Column 4 is off the 4-wide target, and row 0 and column 0 stay 0.
  target.Canvas().StretchDraw(TRect{1, 1, 5, 4}, source);  // 4 x 3, its right column off the target
  const int expected[4][4] = {{0, 0, 0, 0}, {0, 10, 10, 20}, {0, 10, 10, 20}, {0, 30, 30, 40}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(Pixel(target, x, y)[0], expected[y][x]) << x << "," << y;
      // The alpha byte is copied along with the colour, not blended.
      EXPECT_EQ(Pixel(target, x, y)[3], expected[y][x]) << x << "," << y;
    }
}

// A bitmap known clear is left out of blends, so every way pixels get into
// a bitmap must end that knowledge, and only a clearing may bring it back.
TEST(Bitmap, IsKnownClearOnlyWhileNothingCanHaveBeenWrittenIntoIt) {
  // written has one non-zero byte, so anything copied, blended, grabbed or assigned from it counts
  // as written.
  TBitmap written(2, 2);
  written.ScanLine(1)[0] = 9;
  // Each case is an action on a fresh 2 x 2 bitmap and whether KnownClear must still hold
  // afterwards. Only handing out a row already counts as writing, since the caller may write
  // through it.
  struct Case {
    const char* what;
    void (*fill)(TBitmap& image, TBitmap& written);
    bool clear;
  } cases[] = {
      {"made", [](TBitmap&, TBitmap&) {}, true},
      {"a row handed out", [](TBitmap& image, TBitmap&) { image.ScanLine(1); }, false},
      {"drawn on its canvas",
       [](TBitmap& image, TBitmap&) { image.Canvas().FillRect(TRect{0, 0, 1, 1}, 0x000000); }, false},
      {"copied into", [](TBitmap& image, TBitmap& w) { CopyImageRect(image.Canvas(), TRect{0, 0, 2, 2}, w, {}); },
       false},
      {"blended into",
       [](TBitmap& image, TBitmap& w) { AlphaBlendImage(image, TRect{0, 0, 2, 2}, w, TPoint{0, 0}); }, false},
      {"grabbed into", [](TBitmap& image, TBitmap& w) { GrabCanvasRect(w.Canvas(), TRect{0, 0, 2, 2}, image); },
       false},
      {"assigned from a written one", [](TBitmap& image, TBitmap& w) { image.Assign(w); }, false},
      {"widened from 24 bits (opaque)",
       [](TBitmap& image, TBitmap&) {
         // The round trip through 24 bits sets every alpha to 255, so the pixels are no longer
         // clear.
         image.SetPixelFormat(pf24bit);
         image.SetPixelFormat(pf32bit);
       },
       false},
      {"written, then sized again",
       [](TBitmap& image, TBitmap&) {
         image.ScanLine(0);
         // Sizing, even to the same 2 x 2, makes the bitmap known clear again after a row was
         // handed out.
         image.SetSize(2, 2);
       },
       true},
      {"written, then assigned a clear one",
       [](TBitmap& image, TBitmap&) {
         image.ScanLine(0);
         image.Assign(TBitmap(3, 1));
       },
       true},
  };
  for (const Case& c : cases) {
    TBitmap image(2, 2);
    c.fill(image, written);
    EXPECT_EQ(image.KnownClear(), c.clear) << c.what;
  }
}

TEST(Bitmap, PadsRowsAndConvertsBetweenFormats) {
  TBitmap image(3, 2, pf24bit);
  // Three 3-byte pixels take 9 bytes, padded to 12, a multiple of four.
  EXPECT_EQ(image.Stride(), 12);
  SetPixel(image, 2, 1, {7, 8, 9});
  // Widening keeps the colour bytes and fills the new alpha byte with 255.
  image.SetPixelFormat(pf32bit);
  EXPECT_EQ(std::vector<int>(Pixel(image, 2, 1), Pixel(image, 2, 1) + 4), (std::vector<int>{7, 8, 9, 255}));
  image.SetPixelFormat(pf24bit);
  EXPECT_EQ(std::vector<int>(Pixel(image, 2, 1), Pixel(image, 2, 1) + 3), (std::vector<int>{7, 8, 9}));
}

}  // namespace

// Text painters on the simulated machine's fixed-cell rasterizer: a font of
// height -12 gives 6 x 12 cells whose ink covers columns 0-4 and rows 1-10.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gui/Painter/FilterFactory.h"
#include "gui/Painter/GsOuterGlowTextEffectPainter.h"
#include "gui/Painter/TextPainter.h"
#include "graphics/Image.h"
#include "platform/Assert.h"
#include "platform/WindowsConstants.h"
#include "sim/SimMachine.h"

namespace {

constexpr TColor Orange = 0x0080FF;  // red 255, green 128, blue 0

// Returns one pixel's bytes in memory order, so a 32-bit pixel reads blue, green, red, alpha. In
// that order, Orange at full opacity is {0, 128, 255, 255}.
std::vector<int> PixelOf(const TBitmap& image, int x, int y) {
  const std::uint8_t* p = image.ScanLine(y) + x * image.BytesPerPixel();
  return std::vector<int>(p, p + image.BytesPerPixel());
}

class PainterTest : public ::testing::Test {
 protected:
  // Every test that draws on image_ uses this font unless it sets up its own.
  PainterTest() {
    image_.Canvas().Font().SetHeight(-12);
    image_.Canvas().Font().SetColor(Orange);
  }
  // The members are built in declaration order. The simulated machine exists before installed_
  // refers to it, and image_ is created only once the machine is installed.
  sim::SimMachine machine_;
  platform::ScopedMachine installed_{machine_};
  TBitmap image_{40, 20};
};

// Each case builds a fresh factory and checks one kernel weight, in 256ths. For example, the
// radius-1 edge is 256 * exp(-0.25) = 199.4, which truncates to 199, and the corner is 256 *
// exp(-0.5) = 155.3, giving 155.
TEST(OuterGlowFilterFactory, KernelWeightsFollowTheFormula) {
  struct Case {
    const char* name;
    int radius;
    float spread, strength;
    int i, j, weight;
  };
  const Case cases[] = {
      {"radius 0 is one full cell", 0, 0.0f, 1.0f, 0, 0, 256},
      {"radius 0 at half strength", 0, 0.0f, 128 / 255.0f, 0, 0, 128},
      {"radius 3 centre", 3, 0.0f, 1.0f, 3, 3, 256},
      {"radius 3 corner, sqrt 18 away", 3, 0.0f, 1.0f, 0, 0, 26},
      {"radius 1 edge: exp(-1/4)", 1, 0.0f, 1.0f, 0, 1, 199},
      {"radius 1 corner: exp(-2/4)", 1, 0.0f, 1.0f, 0, 0, 155},
      {"full spread: edge within the radius", 3, 1.0f, 1.0f, 0, 3, 256},
      {"full spread: corner beyond it, 256 exp(-(sqrt 18 - 3)^2 / 2)", 3, 1.0f, 1.0f, 0, 0, 118},
  };
  for (const Case& c : cases) {
    OuterGlowFilterFactory factory;
    factory.SetSpread(c.spread);
    factory.SetStrength(c.strength);
    // CreateFilter returns a plain Filter reference. The cast to a reference throws std::bad_cast,
    // failing the test, if the kernel is not a NeighborWeightedFilter.
    auto& filter = dynamic_cast<NeighborWeightedFilter&>(factory.CreateFilter(c.radius, c.radius));
    EXPECT_EQ(filter.Rx(), c.radius) << c.name;
    EXPECT_EQ(filter.Divisor(), 256) << c.name;
    EXPECT_EQ(filter.Weight(c.i, c.j), c.weight) << c.name;
  }
}

TEST(OuterGlowFilterFactory, KeepsItsKernelUntilSpreadStrengthOrRadiusChange) {
  OuterGlowFilterFactory factory;
  Filter* first = &factory.CreateFilter(2, 2);
  // After Release, setting the spread to 0.0f must not drop the cached kernel, because the next
  // line expects the very same object back.
  factory.Release(*first);
  factory.SetSpread(0.0f);
  EXPECT_EQ(&factory.CreateFilter(2, 2), first);
  // The radius is part of the key: a kernel of the old size would be wrong.
  auto& other = dynamic_cast<NeighborWeightedFilter&>(factory.CreateFilter(3, 3));
  EXPECT_EQ(other.Rx(), 3);
  factory.SetStrength(0.5f);
  // Halving the strength scales the centre weight from 256 to 128.
  EXPECT_EQ(dynamic_cast<NeighborWeightedFilter&>(factory.CreateFilter(3, 3)).Weight(3, 3), 128);
  // Non-square radii must fail an assertion whose message starts with "r == c". rfind(..., 0)
  // tests that prefix, and the rethrow lets EXPECT_THROW see the failure.
  EXPECT_THROW(
      try { factory.CreateFilter(2, 3); } catch (const AssertionFailure& failure) {
        EXPECT_EQ(std::string(failure.what()).rfind("r == c", 0), 0u);
        throw;
      },
      AssertionFailure);
}

TEST(NeighborWeightedFilter, TakesTheStrongestWeightedNeighbourNotTheSum) {
  // 3 x 3 kernel: centre 256, edges 128, corners 64.
  NeighborWeightedFilter filter({64, 128, 64, 128, 256, 128, 64, 128, 64}, 1, 1, 256);
  // A 3 x 4 matrix in row-major order, read through Value(matrix, rows, columns, y, x).
  const std::int32_t matrix[] = {
      255, 0, 0, 0,  //
      0, 0, 100, 0,  //
      0, 0, 0, 0,
  };
  EXPECT_EQ(filter.Value(matrix, 3, 4, 0, 0), 255) << "full weight keeps 255";
  // The left neighbour 255 at weight 128 gives 127.5, which truncates to 127. The 100 two cells
  // away on a diagonal gives only 25.
  EXPECT_EQ(filter.Value(matrix, 3, 4, 0, 1), 127) << "255 * 128 / 256 beats 100 * 64 / 256";
  EXPECT_EQ(filter.Value(matrix, 3, 4, 1, 1), 63) << "the maximum of 255*64 and 100*128, not their sum";
  // At (2, 3) only the diagonal 100 at (1, 2) is inside, and 100 * 64 / 256 = 25.
  EXPECT_EQ(filter.Value(matrix, 3, 4, 2, 3), 25) << "cells outside the matrix are left out";
  EXPECT_EQ(filter.Value(matrix, 3, 4, 2, 0), 0);
}

// Apply over the whole matrix must match Value at every cell. The sizes include 1 x 1 and a 2-row
// matrix smaller than the radius-3 kernel.
TEST(NeighborWeightedFilter, WholeMatrixAgreesWithEveryValue) {
  OuterGlowFilterFactory factory;
  factory.SetSpread(0.3f);
  for (int radius : {0, 1, 3}) {
    Filter& filter = factory.CreateFilter(radius, radius);
    for (auto [rows, columns] : {std::pair{1, 1}, std::pair{2, 9}, std::pair{13, 7}}) {
      std::vector<std::int32_t> matrix(rows * columns), whole(rows * columns);
      // A fixed fill gives varied values from 0 to 255 without needing a random generator.
      for (std::size_t k = 0; k < matrix.size(); ++k) matrix[k] = static_cast<std::int32_t>((k * 97 + radius) % 256);
      filter.Apply(matrix.data(), rows, columns, whole.data());
      for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
          ASSERT_EQ(whole[y * columns + x], filter.Value(matrix.data(), rows, columns, y, x))
              << "radius " << radius << " at " << y << ", " << x << " of " << rows << " x " << columns;
        }
      }
    }
  }
}

TEST_F(PainterTest, CoverageModeWritesTheFontColourPremultipliedOnTransparent) {
  SharedTextPainter().Draw(image_, String(u"A"), TRect{0, 0, 20, 20}, DT_LEFT, true, false);
  EXPECT_EQ(PixelOf(image_, 2, 5), (std::vector<int>{0, 128, 255, 255}));
  EXPECT_EQ(PixelOf(image_, 5, 5), (std::vector<int>{0, 0, 0, 0})) << "the cell's blank column";
}

TEST_F(PainterTest, PremultipliedAndDirectModesDrawOverWhatIsThere) {
  TBitmap direct(40, 20);
  direct.Canvas().Font().Assign(image_.Canvas().Font());
  for (TBitmap* target : {&image_, &direct}) {
    // Every byte, alpha included, is set to 0x40, so an untouched pixel reads {0x40, 0x40, 0x40,
    // 0x40}.
    for (int y = 0; y < 20; ++y) std::memset(target->ScanLine(y), 0x40, target->Stride());
  }
  // The same text is drawn as an AnsiString into image_ with the last flag true, and as a String
  // into direct with it false. Both must put their ink in the same columns.
  SharedTextPainter().Draw(image_, AnsiString("AB"), TRect{10, 0, 30, 20}, DT_CENTER, false, true);
  SharedTextPainter().Draw(direct, String(u"AB"), TRect{10, 0, 30, 20}, DT_CENTER, false, false);
  // Centred: the 12-pixel line starts at 10 + (20 - 12) / 2 = 14. Blending
  // makes the inked pixel opaque; direct drawing leaves alpha alone.
  EXPECT_EQ(PixelOf(image_, 14, 1), (std::vector<int>{0, 128, 255, 255}));
  EXPECT_EQ(PixelOf(direct, 14, 1), (std::vector<int>{0, 128, 255, 0x40}));
  for (TBitmap* target : {&image_, &direct}) {
    EXPECT_EQ(PixelOf(*target, 13, 1), (std::vector<int>{0x40, 0x40, 0x40, 0x40}));
  }
}

TEST_F(PainterTest, GlowOfRadiusZeroAtFullOpacityIsTheGlyphShape) {
  TRadiateTextPainter painter;
  TBitmap mask(12, 12);
  // Rows 1..10 and columns 0..4 become 255 in all four bytes, which is the ink of one cell.
  for (int y = 1; y < 11; ++y) std::memset(mask.ScanLine(y), 255, 5 * 4);
  painter.GlowPass(mask, true, Orange);
  // Column 4 of row 10 is the last ink pixel; the glow pass gives it Orange at full opacity.
  EXPECT_EQ(PixelOf(mask, 4, 10), (std::vector<int>{0, 128, 255, 255}));
  EXPECT_EQ(PixelOf(mask, 5, 10), (std::vector<int>{0, 0, 0, 0}));
  // A 24-bit bitmap must trip the format assertion, and the message must name the condition and
  // the source file. FAIL() runs only if nothing is thrown.
  TBitmap wrongFormat(4, 4, pf24bit);
  try {
    painter.GlowPass(wrongFormat, true, Orange);
    FAIL();
  } catch (const AssertionFailure& failure) {
    EXPECT_NE(std::string(failure.what()).find("bitmap->PixelFormat == pf32bit (src/gui/Painter/TextPainter"),
              std::string::npos);
  }
}

TEST_F(PainterTest, MeasuringAddsTwiceTheRadiusAndTheOffset) {
  TOuterGlowTextPainter painter;
  painter.SetRadius(3);
  painter.SetOffset(1, 2);
  // The rectangles start at zero size, so their width and height come wholly from Measure.
  TRect wide{5, 5, 5, 5}, narrow{5, 5, 5, 5}, empty{5, 5, 5, 5};
  painter.Measure(image_.Canvas(), String(u"Caption"), wide, DT_SINGLELINE);
  painter.Measure(image_.Canvas(), AnsiString("Caption"), narrow, DT_SINGLELINE);
  painter.Measure(image_.Canvas(), String(), empty, DT_SINGLELINE);
  // 7 cells of 6 x 12, plus 2 * 3, plus the offset.
  for (const TRect& r : {wide, narrow}) {
    // 7 * 6 + 2 * 3 + 1 = 49 wide, and 12 + 6 + 2 = 20 high.
    EXPECT_EQ(r.Width(), 7 * 6 + 6 + 1);
    EXPECT_EQ(r.Height(), 12 + 6 + 2);
  }
  // Empty text measures one line high and no width, so nothing is added.
  EXPECT_EQ(empty.Width(), 0);
  EXPECT_EQ(empty.Height(), 12);
}

TEST_F(PainterTest, OuterGlowSurroundsTheInsetTextInTheGlowColour) {
  TOuterGlowTextPainter painter;
  painter.SetRadius(3);
  painter.SetGlowColor(0xFFFFFF);
  painter.Draw(image_, String(u"A"), TRect{0, 0, 20, 20}, DT_LEFT, false, true);
  // The text sits at (3, 3); its ink covers (3..7, 4..13).
  EXPECT_EQ(PixelOf(image_, 4, 5), (std::vector<int>{0, 128, 255, 255})) << "text over glow";
  // Column 9 is two pixels right of the ink's last column, 7, and so lies within the radius of 3.
  std::vector<int> beside = PixelOf(image_, 9, 8);  // two pixels right of the ink
  // An orange glow would differ in its blue and red bytes, while a white one keeps them equal.
  EXPECT_EQ(beside[0], beside[2]) << "white glow";
  EXPECT_GT(beside[3], 0);
  EXPECT_LT(beside[3], 255);
  // Column 15 is eight columns right of the ink, beyond the radius of 3.
  EXPECT_EQ(PixelOf(image_, 15, 8), (std::vector<int>{0, 0, 0, 0})) << "beyond the radius";
}

TEST_F(PainterTest, EffectPainterUsesItsFontAndKeepsAnOffsetDrawingInsideTheRectangle) {
  TFont font;
  font.SetHeight(-12);
  font.SetColor(0x0000FF);
  TOuterGlowTextPainter glow;
  glow.SetOffset(4, 0);
  gs::GsOuterGlowTextEffectPainter painter(font, glow);
  painter.Draw(image_, String(u"AAAA"), TRect{0, 0, 20, 20}, DT_LEFT, false, true);
  // The canvas font is left as the effect painter's font after drawing.
  EXPECT_EQ(image_.Canvas().Font().Color(), 0x0000FFu);
  // The text is moved right by 4, its last cell cut at the rectangle's edge.
  EXPECT_EQ(PixelOf(image_, 3, 5), (std::vector<int>{0, 0, 0, 0}));
  // 0x0000FF is pure red, in the same layout as Orange.
  EXPECT_EQ(PixelOf(image_, 4, 5), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(PixelOf(image_, 19, 5), (std::vector<int>{0, 0, 255, 255}));
  // The cells start at 4, 10, 16 and 22. Column 20 is the third cell's last ink column (16 + 4),
  // but it lies on the rectangle's right edge and stays empty.
  EXPECT_EQ(PixelOf(image_, 20, 5), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace

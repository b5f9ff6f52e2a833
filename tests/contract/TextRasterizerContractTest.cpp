// Text layout and coverage as the painters rely on them, against the
// fixed-cell rasterizer natively and GDI under Wine. Positions are compared
// with a few pixels' slack for glyph side bearings.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "contract/TextRasterizerContract.h"
#include "platform/WindowsConstants.h"

namespace {

// Tolerance in pixels for the position checks; the vertical-centring check adds three more pixels
// to it.
constexpr int Slack = 3;
constexpr int Width = 300, Height = 60;
const platform::FontDescription Caption{u"Tahoma", -20, true};

// The box is half-open: right and bottom lie one past the last inked pixel. The fields start
// inverted so the first inked pixel sets all four, and right stays -1 when nothing is inked, which
// is what Any tests.
struct Ink {
  int left = Width, top = Height, right = -1, bottom = -1, strongest = 0;
  bool Any() const { return right >= 0; }
};

// Renders into a fresh, zeroed Width x Height mask and scans it. The box is taken by value, so any
// rectangle that DT_CALCRECT writes back never reaches the caller.
Ink Draw(platform::TextRasterizer& rasterizer, const String& text, platform::TextBox box, std::uint32_t format) {
  std::vector<std::uint8_t> coverage(Width * Height, 0);
  platform::CoverageMask mask{Width, Height, coverage.data()};
  rasterizer.RenderText(Caption, text, box, format, &mask);
  Ink ink;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      std::uint8_t c = coverage[y * Width + x];
      if (c == 0) continue;
      // Each nonzero pixel widens the box. A lone pixel at (4, 2) gives left 4, right 5, top 2 and
      // bottom 3.
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1),
             std::max<int>(ink.strongest, c)};
    }
  }
  return ink;
}

TEST(TextRasterizerContract, DrawsSolidInkWhereTheAlignmentFlagsPutIt) {
  auto target = MakeTextRasterizerContractTarget();
  // A box 260 pixels wide and 50 high, inset from the 300 x 60 mask so that ink outside it could
  // show.
  const platform::TextBox box{20, 5, 280, 55};
  Ink left = Draw(target->rasterizer(), u"Brisko", box, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  Ink centred = Draw(target->rasterizer(), u"Brisko", box, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  Ink right = Draw(target->rasterizer(), u"Brisko", box, DT_RIGHT | DT_SINGLELINE | DT_BOTTOM);
  ASSERT_TRUE(left.Any() && centred.Any() && right.Any());
  // The strongest coverage must come near the uint8 maximum of 255, so the glyphs have solid
  // interiors and not only faint edges.
  EXPECT_GE(left.strongest, 250);
  EXPECT_NEAR(left.left, box.left, Slack);
  // Centred ink leaves equal margins: the gap on the left matches the gap on the right.
  EXPECT_NEAR(centred.left - box.left, box.right - centred.right, Slack);
  EXPECT_NEAR(right.right, box.right, Slack);
  // A line's ink does not fill its whole cell, so the vertical comparison gets three more pixels
  // of slack than the horizontal ones.
  EXPECT_NEAR(left.top - box.top, box.bottom - left.bottom, Slack + 3) << "vertically centred";
  EXPECT_GT(right.top, left.top) << "bottom-aligned sits lower";
  EXPECT_LE(right.bottom, box.bottom);
}

TEST(TextRasterizerContract, ClipsToTheBox) {
  auto target = MakeTextRasterizerContractTarget();
  // This text is far wider than the 50-pixel box, so without clipping its ink would run past x =
  // 60.
  Ink ink = Draw(target->rasterizer(), u"Vexa SSD Brisko", {10, 10, 60, 50}, DT_LEFT | DT_SINGLELINE);
  ASSERT_TRUE(ink.Any());
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 60);
}

TEST(TextRasterizerContract, MeasuresWithoutDrawingAndBreaksWords) {
  auto target = MakeTextRasterizerContractTarget();
  platform::TextRasterizer& rasterizer = target->rasterizer();
  // line and narrow start as zero-size boxes at (5, 7) for DT_CALCRECT to grow. wrapped is capped
  // at 90 pixels wide so the text must break. empty measures an empty string.
  platform::TextBox line{5, 7, 1000, 7}, narrow{5, 7, 1000, 7}, wrapped{0, 0, 90, 0}, empty{5, 7, 50, 50};
  // The returned value is the line height, which the checks below use as the unit.
  int height = rasterizer.RenderText(Caption, u"Vexa SSD Brisko", line, DT_CALCRECT | DT_SINGLELINE, nullptr);
  rasterizer.RenderTextAnsi(Caption, "Vexa SSD Brisko", narrow, DT_CALCRECT | DT_SINGLELINE, nullptr);
  rasterizer.RenderText(Caption, u"Vexa SSD Brisko", wrapped, DT_CALCRECT | DT_WORDBREAK, nullptr);
  rasterizer.RenderText(Caption, u"", empty, DT_CALCRECT | DT_SINGLELINE, nullptr);
  EXPECT_EQ(line.left, 5);
  EXPECT_EQ(line.top, 7);
  EXPECT_GT(line.right - line.left, 100);
  // A single measured line is exactly one returned height tall.
  EXPECT_EQ(line.bottom - line.top, height);
  EXPECT_EQ(narrow.right, line.right) << "narrow and UTF-16 text measure alike";
  EXPECT_LE(wrapped.right, 90);
  EXPECT_GE(wrapped.bottom, 2 * height) << "broken into lines";
  // Wrapped text takes a whole number of lines.
  EXPECT_EQ(wrapped.bottom % height, 0);
  // Empty text has no width but still the height of a line.
  EXPECT_EQ(empty.right, 5);
  EXPECT_EQ(empty.bottom, 7 + height);
}

TEST(TextRasterizerContract, CalcRectDrawsNothing) {
  auto target = MakeTextRasterizerContractTarget();
  // Even with a real mask passed in, DT_CALCRECT must leave every coverage byte at zero.
  Ink ink = Draw(target->rasterizer(), u"Brisko", {0, 0, Width, Height}, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_FALSE(ink.Any());
}

}  // namespace

// The skinned label on the fixed-cell rasterizer: a font of height -12 gives
// 6 x 12 cells whose ink covers columns 0-4 and rows 1-10, so one character
// with the default shadow (radius 3, offset 1) needs 13 x 19 pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "gui/GsLabel.h"
#include "headless/HeadlessWindowSystem.h"
#include "Pixels.h"
#include "sim/SimMachineTest.h"

namespace gs {
namespace {

constexpr Pixel White{255, 255, 255, 255};
// The glyph's full coverage under the default kernel's centre weight:
// 255 * trunc(256 * 192 / 255) / 256.
constexpr int ShadowCoreAlpha = 191;

class GsLabelTest : public SimMachineTest {
 protected:
  // A white one-character label, auto-sized.
  GsLabel& NewLabel(const String& caption = u"A") {
    // A -12 font gives the 6 x 12 cells; being transparent, the label leaves every pixel outside
    // its text and shadow clear.
    auto* label = new GsLabel(&owner_);
    label->Font().SetHeight(-12);
    label->Font().SetColor(clWhite);
    label->SetTransparent(true);
    label->SetCaption(caption);
    return *label;
  }

  // PaintToBitmap sizes the image to the label.
  static TBitmap& Painted(GsLabel& label, TBitmap& image) {
    label.PaintToBitmap(image);
    return image;
  }

  TComponent owner_{nullptr};
};

TEST_F(GsLabelTest, DefaultShadowIsBlackOffsetAndBlurredAndRadiusZeroLeavesAHardOne) {
  GsLabel& label = NewLabel();
  TBitmap image;
  Painted(label, image);
  // 6 + 2 * 3 + 1 wide and 12 + 2 * 3 + 1 high.
  ASSERT_EQ(image.Width(), 13);
  ASSERT_EQ(image.Height(), 19);
  // Text inset by the radius: ink at x 3-7, y 4-13; the shadow's glyph one
  // pixel right and down, at x 4-8, y 5-14.
  EXPECT_EQ(PixelAt(image, 5, 8), White);
  // x 8 lies past the text ink, which ends at 7, but inside the shadow's glyph, so it shows the
  // core alpha.
  EXPECT_EQ(PixelAt(image, 8, 8), (Pixel{0, 0, 0, ShadowCoreAlpha}));
  // x 10 is two past the shadow's glyph, within the radius of 3, so the blur leaves partial alpha.
  Pixel blurred = PixelAt(image, 10, 8);
  EXPECT_EQ(blurred.blue, 0);
  EXPECT_GT(blurred.alpha, 0);
  EXPECT_LT(blurred.alpha, ShadowCoreAlpha);
  EXPECT_EQ(PixelAt(image, 12, 8).alpha, 0) << "beyond the radius";

  label.Radiation().SetRadius(0);
  label.Radiation().SetSpread(0);
  Painted(label, image);
  // Without a radius the size is only the text plus the offset: 6 + 1 by 12 + 1.
  ASSERT_EQ(image.Width(), 7);
  ASSERT_EQ(image.Height(), 13);
  // Text ink at x 0-4, y 1-10; the shadow is the same shape at x 1-5, y 2-11.
  EXPECT_EQ(PixelAt(image, 2, 5), White);
  EXPECT_EQ(PixelAt(image, 5, 5), (Pixel{0, 0, 0, ShadowCoreAlpha}));
  // Row 11 lies below the text ink, so only the shadow shows there.
  EXPECT_EQ(PixelAt(image, 3, 11), (Pixel{0, 0, 0, ShadowCoreAlpha}));
  EXPECT_EQ(PixelAt(image, 6, 5).alpha, 0);
  EXPECT_EQ(PixelAt(image, 3, 12).alpha, 0);
  // Column 0 holds text but the shadow starts at column 1, and row 11 is below the text.
  EXPECT_EQ(PixelAt(image, 0, 11).alpha, 0);
}

// "AB" is two cells, 12 x 12. The default radius 3 and offset 1 add 7 each way; radius 2 with
// offsets 3 and 0 adds 4 + 3 to the width and 4 to the height.
TEST_F(GsLabelTest, AutoSizeMakesRoomForTwiceTheRadiusAndTheOffset) {
  GsLabel& label = NewLabel(u"AB");
  EXPECT_EQ(label.Width(), 12 + 2 * 3 + 1);
  EXPECT_EQ(label.Height(), 12 + 2 * 3 + 1);
  label.Radiation().SetRadius(2);
  label.Radiation().SetOffsetX(3);
  label.Radiation().SetOffsetY(0);
  EXPECT_EQ(label.Width(), 12 + 2 * 2 + 3);
  EXPECT_EQ(label.Height(), 12 + 2 * 2);
}

TEST_F(GsLabelTest, WrappedCaptionIsMeasuredInsideTheShadowSoItDoesNotGrow) {
  GsLabel& label = NewLabel(u"AB CD");
  label.SetWordWrap(true);
  label.SetBounds(0, 0, 30, 0);
  label.SetCaption(u"AB DC");
  // 30 less the shadow's 7 holds one word a line: two lines of 12 pixels.
  EXPECT_EQ(label.Width(), 12 + 7);
  EXPECT_EQ(label.Height(), 24 + 7);
  // A real change measures again from the current width of 19; the result is the same two lines,
  // so the label keeps its size.
  label.Radiation().SetOpacity(100);
  EXPECT_EQ(label.Width(), 12 + 7);
  EXPECT_EQ(label.Height(), 24 + 7);
}

TEST_F(GsLabelTest, ShadowWritesReMeasureOnlyWhenAValueChangesAndNotWhileLoading) {
  GsLabel& label = NewLabel();
  label.SetBounds(0, 0, 50, 50);
  // These write the defaults back, which counts as no change, so the hand-set 50 x 50 stays; the
  // new opacity then makes the label fit its one character.
  label.Radiation().SetOpacity(GsLabel::DefaultShadowOpacity);
  label.Radiation().SetRadius(GsLabel::DefaultShadowRadius);
  label.Radiation().SetOffsetX(GsLabel::DefaultShadowOffset);
  EXPECT_EQ(label.Width(), 50) << "an unchanged value measured the label";
  label.Radiation().SetOpacity(100);
  EXPECT_EQ(label.Width(), 13);
  EXPECT_EQ(label.Height(), 19);

  // While loading, the radius write is not measured; ending loading measures with radius 1 and
  // offset 1: 6 + 2 + 1 by 12 + 2 + 1.
  label.SetLoading(true);
  label.Radiation().SetRadius(1);
  EXPECT_EQ(label.Width(), 13) << "measured while being read";
  label.SetLoading(false);
  EXPECT_EQ(label.Width(), 6 + 2 + 1);
  EXPECT_EQ(label.Height(), 12 + 2 + 1);
}

// SetRadiation copies all six values and measures the other label: radius 1 adds 2 each way, and
// offset 2 adds to the width only, as the Y offset is 0.
TEST_F(GsLabelTest, CopyingARadiationAppliesItToTheOtherLabel) {
  GsLabel& source = NewLabel();
  source.Radiation().SetRadius(1);
  source.Radiation().SetSpread(40);
  source.Radiation().SetOpacity(100);
  source.Radiation().SetColor(0x123456);
  source.Radiation().SetOffsetX(2);
  source.Radiation().SetOffsetY(0);
  GsLabel& other = NewLabel();

  other.SetRadiation(source.Radiation());

  const GsRadiation& copied = other.Radiation();
  EXPECT_EQ(copied.Radius(), 1);
  EXPECT_EQ(copied.Spread(), 40);
  EXPECT_EQ(copied.Opacity(), 100);
  EXPECT_EQ(copied.Color(), 0x123456u);
  EXPECT_EQ(copied.OffsetX(), 2);
  EXPECT_EQ(copied.OffsetY(), 0);
  EXPECT_EQ(other.Width(), 6 + 2 + 2);
  EXPECT_EQ(other.Height(), 12 + 2);
}

TEST_F(GsLabelTest, DisabledLabelIsGreyTextWithoutShadow) {
  GsLabel& label = NewLabel();
  label.SetEnabled(false);
  TBitmap image;
  Painted(label, image);
  // The low byte of the system's grey text colour, used for all three channels of the expected
  // ink.
  const int grey = headless::HeadlessWindowSystem::GrayTextColor & 0xFF;
  const Pixel greyInk{grey, grey, grey, 255};
  // Plain text at the rectangle's corner: ink at x 0-4, y 1-10, nothing else.
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      // Every pixel outside this ink box, including where a shadow would fall, must be clear.
      bool ink = x <= 4 && y >= 1 && y <= 10;
      EXPECT_EQ(PixelAt(image, x, y), ink ? greyInk : Pixel{}) << x << "," << y;
    }
  }
}

// The first row of the white text in column x, or -1.
int TextTop(const TBitmap& image, int x, int top = 0) {
  // Only exact White counts, so shadow pixels are passed over.
  for (int y = top; y < image.Height(); ++y) {
    if (PixelAt(image, x, y) == White) return y;
  }
  return -1;
}

TEST_F(GsLabelTest, VerticalLayoutMovesTheTextDownByTheFreeHeight) {
  struct Case {
    TTextLayout layout;
    int textTop;
  };
  // 40 high, the caption needs 19: 21 free. Text ink starts 4 below the top.
  const Case cases[] = {{tlTop, 4}, {tlCenter, 10 + 4}, {tlBottom, 21 + 4}};
  // Centre takes 21 / 2 = 10 by integer division. The 4 is the shadow radius of 3 plus the cell's
  // first ink row, 1.
  for (const Case& c : cases) {
    GsLabel& label = NewLabel();
    label.SetAutoSize(false);
    label.SetBounds(7, 9, 13, 40);
    label.SetLayout(c.layout);
    TBitmap own;
    // Column 5 lies inside the ink, which spans x 3-7.
    EXPECT_EQ(TextTop(Painted(label, own), 5), c.textTop) << c.layout;

    // Into a container's image the same pixels land at the label's position.
    TBitmap parent(30, 60);
    // The label's bounds place it at (7, 9); the 30 x 60 parent holds its 13 x 40 area.
    label.PaintToParent(parent);
    for (int y = 0; y < own.Height(); ++y) {
      for (int x = 0; x < own.Width(); ++x) {
        ASSERT_EQ(PixelAt(parent, 7 + x, 9 + y), PixelAt(own, x, y)) << c.layout << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(GsLabelTest, AnOpaqueLabelFillsItsWholeAreaWhateverTheLayout) {
  GsLabel& label = NewLabel();
  label.SetAutoSize(false);
  label.SetBounds(0, 0, 13, 40);
  label.SetTransparent(false);
  label.SetColor(0x0000FF);
  label.SetLayout(tlBottom);
  TBitmap image;
  Painted(label, image);
  // The background colour fills the corner; the text still sits where tlBottom puts it, 21 + 4
  // down.
  EXPECT_EQ(PixelAt(image, 0, 0), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(TextTop(image, 5), 25);
}

// A label laid out so that every setting shows in the fixed cells: two words
// that wrap in its width, centred both ways in a fixed box.
GsLabel& NewBoxedLabel(TComponent& owner) {
  auto* label = new GsLabel(&owner);
  label->Font().SetHeight(-12);
  label->Font().SetColor(clWhite);
  label->SetTransparent(true);
  label->SetAutoSize(false);
  label->SetCaption(u"AB CD");
  label->SetAlignment(taCenter);
  label->SetLayout(tlCenter);
  label->SetWordWrap(true);
  label->SetBounds(5, 4, 30, 40);
  return *label;
}

// The label drawn into a clear container image at its place.
TBitmap& PaintedIntoParent(GsLabel& label, TBitmap& parent) {
  // Always 50 x 50, which holds the label's 30 x 40 at (5, 4).
  parent.SetSize(50, 50);
  label.PaintToParent(parent);
  return parent;
}

// Checks the sizes first, reports at most the first three differing pixels with their values so a
// broken paint does not flood the output, then fails once more on the total.
void ExpectSamePixels(const TBitmap& actual, const TBitmap& expected, const char* what) {
  ASSERT_EQ(actual.Width(), expected.Width()) << what;
  ASSERT_EQ(actual.Height(), expected.Height()) << what;
  int differing = 0;
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      // ++differing runs for every difference; only the first three pass the limit and add a
      // failure each.
      if (PixelAt(actual, x, y) != PixelAt(expected, x, y) && ++differing <= 3) {
        ADD_FAILURE() << what << ": at " << x << "," << y << " " << testing::PrintToString(PixelAt(actual, x, y))
                      << " instead of " << testing::PrintToString(PixelAt(expected, x, y));
      }
    }
  }
  EXPECT_EQ(differing, 0) << what;
}

// After the first paint the label keeps its look: painting into a container again, PaintToBitmap
// and PaintControl add no rasterizer calls, and all three show the first pixels, shifted by the
// label's place (5, 4).
TEST_F(GsLabelTest, AnUnchangedLabelDrawsItsTextOnceAndShowsTheSamePixelsAtEveryPaint) {
  GsLabel& label = NewBoxedLabel(owner_);
  const sim::FixedCellRasterizer& rasterizer = machine_.simTextRasterizer();
  TBitmap first, again, own;
  PaintedIntoParent(label, first);
  const int calls = rasterizer.Calls();
  ASSERT_GT(calls, 0);

  PaintedIntoParent(label, again);
  label.PaintToBitmap(own);
  label.PaintControl();
  EXPECT_EQ(rasterizer.Calls(), calls) << "measured or drew the text again";
  ExpectSamePixels(again, first, "into the container again");
  for (int y = 0; y < label.Height(); ++y) {
    for (int x = 0; x < label.Width(); ++x) {
      ASSERT_EQ(PixelAt(own, x, y), PixelAt(first, 5 + x, 4 + y)) << x << "," << y;
      ASSERT_EQ(PixelAt(label.Canvas().Surface(), x, y), PixelAt(first, 5 + x, 4 + y)) << x << "," << y;
    }
  }
}

// Each case changes one thing after a first paint; the next paint must call the rasterizer again
// and match a fresh label given the same change before any paint, so showing a kept look cannot
// pass.
TEST_F(GsLabelTest, EveryChangeToWhatTheLabelShowsIsDrawnAtTheNextPaint) {
  using Change = void (*)(GsLabel&);
  struct Case {
    const char* what;
    Change prepare;  // on both labels, before the first paint
    Change change;
  };
  const Change nothing = [](GsLabel&) {};
  const Case cases[] = {
      {"caption", nothing, [](GsLabel& l) { l.SetCaption(u"A BCD"); }},
      // The fixed cells look the same in every face: the text must be drawn
      // again all the same, which the rasterizer's calls show.
      {"font name", nothing, [](GsLabel& l) { l.Font().SetName(u"Verdana"); }},
      {"font size", nothing, [](GsLabel& l) { l.Font().SetHeight(-10); }},
      {"font colour", nothing, [](GsLabel& l) { l.Font().SetColor(0x0000FF); }},
      {"font style", nothing, [](GsLabel& l) { l.Font().SetStyle(fsBold | fsUnderline); }},
      {"shadow radius", nothing, [](GsLabel& l) { l.Radiation().SetRadius(1); }},
      {"shadow spread", nothing, [](GsLabel& l) { l.Radiation().SetSpread(200); }},
      {"shadow opacity", nothing, [](GsLabel& l) { l.Radiation().SetOpacity(80); }},
      {"shadow colour", nothing, [](GsLabel& l) { l.Radiation().SetColor(0xFF0000); }},
      {"shadow offset", nothing, [](GsLabel& l) { l.Radiation().SetOffsetX(3); }},
      {"all the shadow at once", nothing,
       [](GsLabel& l) {
         // A local label without an owner, used only to supply a shadow of radius 2 and Y offset 0
         // for copying.
         GsLabel other(nullptr);
         other.Radiation().SetRadius(2);
         other.Radiation().SetOffsetY(0);
         l.SetRadiation(other.Radiation());
       }},
      {"shadow while loading", [](GsLabel& l) { l.SetLoading(true); },
       [](GsLabel& l) { l.Radiation().SetRadius(2); }},
      {"width", nothing, [](GsLabel& l) { l.SetBounds(5, 4, 40, 40); }},
      {"height", nothing, [](GsLabel& l) { l.SetBounds(5, 4, 30, 44); }},
      {"alignment", nothing, [](GsLabel& l) { l.SetAlignment(taRightJustify); }},
      {"word wrap", nothing, [](GsLabel& l) { l.SetWordWrap(false); }},
      {"layout", nothing, [](GsLabel& l) { l.SetLayout(tlBottom); }},
      {"disabled", nothing, [](GsLabel& l) { l.SetEnabled(false); }},
      {"enabled again", [](GsLabel& l) { l.SetEnabled(false); }, [](GsLabel& l) { l.SetEnabled(true); }},
      {"opaque", nothing, [](GsLabel& l) { l.SetTransparent(false); }},
      {"background colour", [](GsLabel& l) { l.SetTransparent(false); }, [](GsLabel& l) { l.SetColor(0x0000FF); }},
  };
  const sim::FixedCellRasterizer& rasterizer = machine_.simTextRasterizer();
  for (const Case& c : cases) {
    GsLabel& label = NewBoxedLabel(owner_);
    c.prepare(label);
    TBitmap before, after;
    PaintedIntoParent(label, before);
    c.change(label);
    // Counted after the change, so only calls made by the paint itself count.
    const int calls = rasterizer.Calls();
    PaintedIntoParent(label, after);
    EXPECT_GT(rasterizer.Calls(), calls) << c.what << ": the kept look was shown";

    // The reference label gets prepare and change with no paint between, so it has no kept look.
    GsLabel& fresh = NewBoxedLabel(owner_);
    c.prepare(fresh);
    c.change(fresh);
    TBitmap expected;
    PaintedIntoParent(fresh, expected);
    ExpectSamePixels(after, expected, c.what);
  }
}

}  // namespace
}  // namespace gs

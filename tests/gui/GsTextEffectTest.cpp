// Text effects: the styles made on first read, which style each state
// paints with, notifications to the outermost owner, copying; and margins.
#include <gtest/gtest.h>

#include <vector>

#include "gui/GsTextEffect.h"
#include "gui/GsTextMargins.h"
#include "sim/SimMachineTest.h"

namespace gs {
namespace {

class GsTextEffectTest : public SimMachineTest {
 protected:
  // A Raised style unlike every default.
  static void Style(GsTextRadiationEffect& style) {
    style.SetOpacity(160);
    style.SetRadius(3);
    style.SetSpread(40);
    style.SetColor(0x123456);
    style.SetOffsetX(-1);
    style.SetOffsetY(4);
    style.Font().SetName(u"Verdana");
    style.Font().SetHeight(13);
    style.Font().SetColor(clWhite);
  }

  static void ExpectSameStyle(const GsTextRadiationEffect& style, const GsTextRadiationEffect& model,
                              const char* which) {
    EXPECT_EQ(style.Opacity(), model.Opacity()) << which;
    EXPECT_EQ(style.Radius(), model.Radius()) << which;
    EXPECT_EQ(style.Spread(), model.Spread()) << which;
    EXPECT_EQ(style.Color(), model.Color()) << which;
    EXPECT_EQ(style.OffsetX(), model.OffsetX()) << which;
    EXPECT_EQ(style.OffsetY(), model.OffsetY()) << which;
    EXPECT_EQ(style.Font().Name(), model.Font().Name()) << which;
    EXPECT_EQ(style.Font().Height(), model.Font().Height()) << which;
  }

  int changes_ = 0;
  TObject* lastSender_ = nullptr;
  GsTextEffectChange Counting() {
    return GsTextEffectChange([this](TObject* sender) {
      ++changes_;
      lastSender_ = sender;
    });
  }
};

// Raised is read and styled before any other slot is read, because each other slot is built from
// Raised's values at the moment it is first read.
TEST_F(GsTextEffectTest, SlotsAreMadeFromRaisedWhenFirstRead) {
  GsButtonOuterGlowTextEffect effect;
  GsTextRadiationEffect& raised = effect.Style(Raised);
  Style(raised);

  // The first read of Sunken builds it now. Only the font (name Verdana and colour white) comes
  // from Raised. The offsets 2, 2, opacity 255, radius 0 and the default glow colour are Sunken's
  // own starting values.
  const GsTextRadiationEffect& sunken = effect.Style(Sunken);
  EXPECT_EQ(sunken.Font().Name(), u"Verdana");
  EXPECT_EQ(sunken.Font().Color(), clWhite);
  EXPECT_EQ(sunken.OffsetX(), 2);
  EXPECT_EQ(sunken.OffsetY(), 2);
  EXPECT_EQ(sunken.Opacity(), 255) << "only the font comes from Raised";
  EXPECT_EQ(sunken.Radius(), 0);
  EXPECT_EQ(sunken.Color(), TOuterGlowTextPainter::DefaultGlowColor);

  // Hovered, Focused and Active are full copies of Raised, including the white font colour that
  // ExpectSameStyle does not compare.
  for (GsVisualState slot : {Hovered, Focused, Active}) {
    ExpectSameStyle(effect.Style(slot), raised, "copy of Raised");
    EXPECT_EQ(effect.Style(slot).Font().Color(), clWhite);
  }
  // Disabled matches Raised on every compared field, but its font colour is replaced by the window
  // system's grey text colour.
  ExpectSameStyle(effect.Style(Disabled), raised, "Disabled");
  EXPECT_EQ(effect.Style(Disabled).Font().Color(), headless::HeadlessWindowSystem::GrayTextColor);

  // Made once: a later change of Raised is not copied again.
  raised.SetOpacity(10);
  // Hovered was already built in the loop above with opacity 160, so lowering Raised to 10 no
  // longer reaches it.
  EXPECT_EQ(effect.Style(Hovered).Opacity(), 160);
}

// SetRadiationX and SetRadiationY write the same values that OffsetX and OffsetY read back.
TEST_F(GsTextEffectTest, RadiationIsASecondNameOfTheOffset) {
  GsButtonOuterGlowTextEffect effect;
  GsTextRadiationEffect& sunken = effect.Style(Sunken);
  sunken.SetRadiationX(5);
  sunken.SetRadiationY(-3);
  EXPECT_EQ(sunken.OffsetX(), 5);
  EXPECT_EQ(sunken.OffsetY(), -3);
}

// GetPainter(check state, visual state) is checked by address: it must return the very painter
// owned by the matching set's slot, not an equal one.
TEST_F(GsTextEffectTest, EachCheckStateAndVisualStatePaintsWithItsOwnStyle) {
  GsCheckBoxOuterGlowTextEffect checkBox;
  EXPECT_EQ(&checkBox.GetPainter(cbChecked, Hovered), &checkBox.Checked().Style(Hovered).Painter());
  EXPECT_EQ(&checkBox.GetPainter(cbGrayed, Sunken), &checkBox.Grayed().Style(Sunken).Painter());
  EXPECT_EQ(&checkBox.GetPainter(cbUnchecked, Active), &checkBox.Unchecked().Style(Active).Painter());
  // With check state 7 and visual state 9, both out of range, the painter of Unchecked's Raised
  // slot is returned.
  EXPECT_EQ(&checkBox.GetPainter(7, 9), &checkBox.Unchecked().Style(Raised).Painter()) << "out of range";

  GsRadioButtonOuterGlowTextEffect radio;
  EXPECT_EQ(&radio.GetPainter(cbChecked, Disabled), &radio.Checked().Style(Disabled).Painter());
  // A radio button shows cbGrayed with its Unchecked set.
  EXPECT_EQ(&radio.GetPainter(cbGrayed, Focused), &radio.Unchecked().Style(Focused).Painter());
}

TEST_F(GsTextEffectTest, CheckedAndGrayedSetsAreCopiesOfUncheckedGrayedInGrey) {
  GsCheckBoxOuterGlowTextEffect checkBox;
  // Unchecked is styled before Checked or Grayed is first read, since those sets are copied from
  // Unchecked on that first read.
  Style(checkBox.Unchecked().Style(Raised));
  // Reading Hovered here builds it from the styled Raised (opacity 160), then changes it to 90;
  // the Checked and Grayed copies made afterwards carry the 90.
  checkBox.Unchecked().Style(Hovered).SetOpacity(90);

  ExpectSameStyle(checkBox.Checked().Style(Raised), checkBox.Unchecked().Style(Raised), "Checked");
  EXPECT_EQ(checkBox.Checked().Style(Hovered).Opacity(), 90);
  // In the Grayed set only the Raised slot gets GrayedTextColor; the other slots keep Unchecked's
  // white font.
  EXPECT_EQ(checkBox.Grayed().Style(Raised).Font().Color(), GsCheckBoxOuterGlowTextEffect::GrayedTextColor);
  EXPECT_EQ(checkBox.Grayed().Style(Hovered).Font().Color(), clWhite) << "only Raised turns grey";
  EXPECT_EQ(checkBox.Grayed().Style(Hovered).Opacity(), 90);

  GsRadioButtonOuterGlowTextEffect radio;
  // The offset Y is changed from Sunken's starting value of 2 to 0 before radio.Checked() is first
  // read, so the copy carries 0.
  radio.Unchecked().Style(Sunken).SetOffsetY(0);
  EXPECT_EQ(radio.Checked().Style(Sunken).OffsetY(), 0);
}

TEST_F(GsTextEffectTest, ChangedValuesNotifyTheOutermostEffectAndReadsDoNot) {
  // The counting closure belongs to the outermost effect. Changes made deep in a set's slot report
  // to it, with the check box as sender.
  GsCheckBoxOuterGlowTextEffect checkBox(Counting());
  GsTextRadiationEffect& hovered = checkBox.Checked().Style(Hovered);
  // These reads build the Checked set, its Hovered slot, the Grayed set and its Disabled slot, and
  // none of them is counted.
  checkBox.Grayed().Style(Disabled);
  EXPECT_EQ(changes_, 0) << "making slots and sets on read";

  hovered.SetOpacity(160);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(lastSender_, &checkBox);
  // Opacity is already 160 and radius is already 0, so writing the held values does not notify.
  hovered.SetOpacity(160);
  hovered.SetRadius(0);
  EXPECT_EQ(changes_, 1) << "unchanged values";

  hovered.Font().SetHeight(13);
  EXPECT_EQ(changes_, 2) << "a font changed in place";
  // SetFont notifies even when it is given the style's own font, unlike the value setters above.
  hovered.SetFont(hovered.Font());
  EXPECT_EQ(changes_, 3) << "its own font written back";

  GsTextRadiationEffect other;
  // SetStyle copies every field of `other` but announces the change once, not once per field.
  checkBox.Unchecked().SetStyle(Active, other);
  EXPECT_EQ(changes_, 4) << "a copy notifies once";
}

TEST_F(GsTextEffectTest, CopyingGoesSlotBySlotAndFixesTheSourcesSlotsToo) {
  GsButtonOuterGlowTextEffect source;
  Style(source.Style(Raised));
  source.Style(Sunken).SetOffsetX(7);

  GsButtonOuterGlowTextEffect target(Counting());
  target.Style(Hovered).SetOpacity(1);
  // The counter is reset so that only the notifications made by Assign are counted.
  changes_ = 0;
  target.Assign(source);
  // Assign copies slot by slot, with one notification for each visual state.
  EXPECT_EQ(changes_, VisualStateCount);
  // The source's Hovered slot did not exist before Assign, so reading it during the copy built it
  // from the styled Raised.
  ExpectSameStyle(target.Style(Hovered), source.Style(Raised), "Hovered made on the source side");
  EXPECT_EQ(target.Style(Sunken).OffsetX(), 7);
  EXPECT_EQ(target.Style(Disabled).Font().Color(), headless::HeadlessWindowSystem::GrayTextColor);

  // The source's slots exist now, so they keep the values that were copied.
  source.Style(Raised).SetOpacity(5);
  // Focused was built during Assign with opacity 160, so it no longer follows later changes to
  // Raised.
  EXPECT_EQ(source.Style(Focused).Opacity(), 160);

  GsRadioButtonOuterGlowTextEffect radio, radioCopy;
  radio.Checked().Style(Raised).SetSpread(200);
  radioCopy.Assign(radio);
  EXPECT_EQ(radioCopy.Checked().Style(Raised).Spread(), 200);
}

TEST(GsTextMargins, EveryWriteNotifiesAndACopyNotifiesOnce) {
  int changes = 0;
  // Only `margins` has the closure. `source` is built without one, so its writes below are not
  // counted.
  GsTextMargins margins(TClosure<TObject*>([&changes](TObject*) { ++changes; }));
  // Left is already 0, yet the write still notifies.
  margins.SetLeft(0);
  EXPECT_EQ(changes, 1) << "an unchanged value";
  margins.SetBottom(4);
  EXPECT_EQ(changes, 2);

  GsTextMargins source;
  source.SetLeft(1);
  source.SetTop(2);
  source.SetRight(3);
  source.SetBottom(5);
  // Assign replaces all four sides and notifies once, taking the count from 2 to 3.
  margins.Assign(source);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ((std::vector<int>{margins.Left(), margins.Top(), margins.Right(), margins.Bottom()}),
            (std::vector<int>{1, 2, 3, 5}));
}

}  // namespace
}  // namespace gs

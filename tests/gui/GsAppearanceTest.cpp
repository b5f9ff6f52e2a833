// Appearance objects: which image each state shows when slots are missing,
// and which slot index reaches the owner when an image changes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gui/GsAppearance.h"
#include "platform/Assert.h"

namespace gs {
namespace {

// Images told apart by their width: slot s gets a (10 + s) x 1 image.
constexpr int Marked(int slot) { return 10 + slot; }
// Only the width varies, so the width alone identifies the slot.
TBitmap MarkedImage(int slot) { return TBitmap(Marked(slot), 1); }

// mark shifts the widths so that images of different sets can be told apart. With mark 20, slot s
// is 30 + s wide.
void Load(GsButtonAppearance& appearance, std::initializer_list<GsVisualState> slots, int mark = 0) {
  for (GsVisualState slot : slots) appearance.SetImage(slot, MarkedImage(slot + mark));
}

// The slot shown in each of the six states (-1 for an empty image).
std::vector<int> Shown(const GsCtrlAppearance& appearance, int checkState, int mark = 0) {
  std::vector<int> shown;
  for (int state = 0; state < VisualStateCount; ++state) {
    const TBitmap& image = appearance.GetImage(checkState, state);
    // Subtracting Marked(mark) from the width recovers the slot number.
    shown.push_back(image.Empty() ? -1 : image.Width() - Marked(mark));
  }
  return shown;
}

// Sunken, Focused and Active fall back to Hovered and then to Raised, while Disabled falls back
// straight to Raised. An empty Raised has no fallback and shows as -1.
TEST(GsButtonAppearance, EmptySlotsFallBackToHoveredThenRaised) {
  struct Case {
    const char* loaded;
    std::initializer_list<GsVisualState> slots;
    std::vector<int> shown;  // Raised, Sunken, Hovered, Disabled, Focused, Active
  };
  const Case cases[] = {
      {"nothing", {}, {-1, -1, -1, -1, -1, -1}},
      {"Raised only", {Raised}, {0, 0, 0, 0, 0, 0}},
      {"Raised and Hovered", {Raised, Hovered}, {0, 2, 2, 0, 2, 2}},
      {"Raised, Sunken, Disabled", {Raised, Sunken, Disabled}, {0, 1, 0, 3, 0, 0}},
      {"all but Raised", {Sunken, Hovered, Disabled, Focused, Active}, {-1, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    GsButtonAppearance appearance;
    Load(appearance, c.slots);
    EXPECT_EQ(Shown(appearance, cbUnchecked), c.shown) << c.loaded;
  }
}

// States -1 and 6 lie outside the six and show Raised. A single set answers the same for every
// check state, cbGrayed included.
TEST(GsButtonAppearance, StatesOutsideTheSixShowRaisedAndTheCheckStateIsIgnored) {
  GsButtonAppearance appearance;
  Load(appearance, {Raised, Hovered, Active});
  EXPECT_EQ(appearance.GetImage(cbUnchecked, -1).Width(), Marked(Raised));
  EXPECT_EQ(appearance.GetImage(cbUnchecked, 6).Width(), Marked(Raised));
  EXPECT_EQ(appearance.GetImage(cbGrayed, Active).Width(), Marked(Active));
}

TEST(GsCheckBoxAppearance, ACheckStateWithoutImagesShowsTheUncheckedSet) {
  GsCheckBoxAppearance appearance;
  Load(appearance.Unchecked(), {Raised, Hovered});
  EXPECT_EQ(Shown(appearance, cbGrayed), (std::vector<int>{0, 2, 2, 0, 2, 2})) << "Gray set empty";
  EXPECT_EQ(Shown(appearance, cbChecked), (std::vector<int>{0, 2, 2, 0, 2, 2})) << "Checked set empty";

  // A set with any image answers with its own fallback before the Unchecked set's.
  constexpr int CheckedMark = 20;
  // Once Checked holds any image, its empty states use Checked's own Raised (all 0 under mark 20)
  // rather than Unchecked's Hovered.
  Load(appearance.Checked(), {Raised}, CheckedMark);
  EXPECT_EQ(Shown(appearance, cbChecked, CheckedMark), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Shown(appearance, cbUnchecked), (std::vector<int>{0, 2, 2, 0, 2, 2}));
  // Gray is still empty, so it keeps borrowing the Unchecked set.
  EXPECT_EQ(Shown(appearance, cbGrayed), (std::vector<int>{0, 2, 2, 0, 2, 2}));
}

TEST(GsRadioButtonAppearance, CheckedFallsBackToUncheckedAndOtherCheckStatesAreUnchecked) {
  GsRadioButtonAppearance appearance;
  Load(appearance.Unchecked(), {Raised, Disabled});
  EXPECT_EQ(Shown(appearance, cbChecked), (std::vector<int>{0, 0, 0, 3, 0, 0}));

  constexpr int CheckedMark = 20;
  Load(appearance.Checked(), {Raised, Sunken}, CheckedMark);
  EXPECT_EQ(Shown(appearance, cbChecked, CheckedMark), (std::vector<int>{0, 1, 0, 0, 0, 0}));
  // Even with Checked loaded, a grayed radio button shows the Unchecked set.
  EXPECT_EQ(Shown(appearance, cbGrayed), (std::vector<int>{0, 0, 0, 3, 0, 0}));
}

// Records every notification as (sender, slot).
struct ChangeLog {
  GsAppearanceChange Closure() {
    // The closure captures this, so the log must outlive any appearance that can still notify it.
    return GsAppearanceChange([this](TObject* sender, int slot) { changes.emplace_back(sender, slot); });
  }
  std::vector<std::pair<TObject*, int>> changes;
};

// The slot is set index * 6 + state. For example, Gray's Active is 2 * 6 + 5 = 17, and the radio's
// Checked Disabled is 6 + 3 = 9.
TEST(GsAppearanceChange, EverySetReportsItsSlotsOffsetBySixPerSetWithTheOwnerAsSender) {
  ChangeLog log;
  GsCheckBoxAppearance checkBox(log.Closure());
  checkBox.Unchecked().SetImage(Raised, MarkedImage(0));
  checkBox.Checked().SetImage(Raised, MarkedImage(0));
  checkBox.Gray().SetImage(Hovered, MarkedImage(0));
  checkBox.Gray().SetImage(Active, MarkedImage(0));
  TObject* box = &checkBox;
  EXPECT_EQ(log.changes, (std::vector<std::pair<TObject*, int>>{{box, 0}, {box, 6}, {box, 14}, {box, 17}}));

  ChangeLog radioLog;
  GsRadioButtonAppearance radio(radioLog.Closure());
  radio.Unchecked().SetImage(Focused, MarkedImage(0));
  radio.Checked().SetImage(Disabled, MarkedImage(0));
  TObject* button = &radio;
  EXPECT_EQ(radioLog.changes, (std::vector<std::pair<TObject*, int>>{{button, 4}, {button, 9}}));
}

TEST(GsAppearanceAssign, CopiesEveryImageAndNotifiesEverySlot) {
  GsCheckBoxAppearance source;
  Load(source.Unchecked(), {Raised, Hovered});
  Load(source.Gray(), {Disabled}, 20);
  ChangeLog log;
  GsCheckBoxAppearance target(log.Closure());
  // Before the log is cleared, target holds a Checked Raised image, so only Assign's own
  // notifications are counted afterwards.
  Load(target.Checked(), {Raised});
  log.changes.clear();

  target.Assign(source);
  EXPECT_EQ(Shown(target, cbUnchecked), (std::vector<int>{0, 2, 2, 0, 2, 2}));
  EXPECT_TRUE(target.Checked().Image(Raised).Empty()) << "the copy replaces, it does not merge";
  EXPECT_EQ(target.Gray().Image(Disabled).Width(), Marked(Disabled + 20));
  // Three sets of six give 18 notifications. They come in slot order, one for every slot,
  // including those whose image stayed empty.
  ASSERT_EQ(log.changes.size(), 18u);
  for (int slot = 0; slot < 18; ++slot) EXPECT_EQ(log.changes[slot].second, slot);

  GsButtonAppearance button;
  // A single-set button appearance cannot take a three-set check box appearance; the mismatch must
  // raise an assertion.
  EXPECT_THROW(button.Assign(source), AssertionFailure) << "a set is no check box appearance";
}

}  // namespace
}  // namespace gs

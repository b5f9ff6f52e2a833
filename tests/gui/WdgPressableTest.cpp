// Push button, check box and radio button widgets: which look a paint shows
// and where its pixels land, when they repaint, the check-state rules, and
// resizing to the normal image.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/Control.h"
#include "gui/WdgButton.h"
#include "gui/WdgCheckBox.h"
#include "gui/WdgRadioButton.h"
#include "Pixels.h"
#include "sim/SimMachineTest.h"

namespace gs {
namespace {

// Counts the repaints its widget asks for.
class CountingHost : public TControl {
 public:
  // The host is created without an owner and only counts the Invalidate calls its widget makes.
  CountingHost() : TControl(nullptr) {}
  void Invalidate() override { ++invalidations; }
  int invalidations = 0;
};

// A 4 x 3 premultiplied image of one pixel value.
void Fill(TBitmap& image, Pixel pixel, int width = 4, int height = 3) { FillPixels(image, width, height, pixel); }

constexpr Pixel White{255, 255, 255, 255};
// One look per state; Disabled is half transparent grey.
constexpr Pixel StateLook[] = {{0, 0, 200, 255}, {0, 200, 0, 255}, {200, 0, 0, 255}, {64, 64, 64, 128}};

// One image per state from StateLook, with `shade` added to blue so that a drawn pixel's blue
// channel tells which set it came from.
void LoadLooks(GsButtonAppearance& set, int shade = 0) {
  for (GsVisualState state : {Raised, Sunken, Hovered, Disabled}) {
    TBitmap image;
    Pixel look = StateLook[state];
    look.blue += shade;
    Fill(image, look);
    set.SetImage(state, image);
  }
}

class WdgPressableTest : public SimMachineTest {
 protected:
  // Draws the widget at (2, 1) onto an 8 x 6 white image.
  static void DrawOnWhite(GsWidget& widget, TBitmap& target) {
    widget.SetLeft(2);
    widget.SetTop(1);
    Fill(target, White, 8, 6);
    widget.Draw(target);
  }
};

TEST_F(WdgPressableTest, PaintBlendsTheImageOfTheStateAtTheWidgetsPlace) {
  struct Case {
    const char* name;
    bool readOnly, inside, pressed, enabled;
    int shown;
  } cases[] = {
      {"mouse away", false, false, false, true, Raised},
      {"hovered", false, true, false, true, Hovered},
      {"pressed", false, true, true, true, Sunken},
      {"pressed while away", false, false, true, true, Raised},
      {"disabled", false, true, true, false, Disabled},
      {"read-only pressed", true, true, true, true, Hovered},
  };
  for (const Case& c : cases) {
    WdgCheckBox box;
    LoadLooks(box.Appearance().Unchecked());
    if (c.readOnly) box.SetOptions(woReadOnly);
    // The press is routed before the mouse enters and before enabling is set, so each case
    // combines the flags in the same order.
    if (c.pressed) box.RouteMouseDown(TMouseButton::mbLeft, ssLeft, 1, 1);
    if (c.inside) box.EnterWidget();
    box.SetEnabled(c.enabled);
    TBitmap target;
    DrawOnWhite(box, target);

    EXPECT_EQ(box.LastDrawnState(), c.shown) << c.name;
    // Disabled grey 64 at alpha 128, blended over white, gives 64 + 255 × (255 - 128) / 255 = 64 +
    // 127 = 191.
    const Pixel expected = c.shown == Disabled ? Pixel{191, 191, 191, 255} : StateLook[c.shown];
    // The 4 x 3 image covers x 2 to 5 and y 1 to 3. The pixel left of it at x 1, right of it at x
    // 6 and below it at y 4 must stay white.
    EXPECT_EQ(PixelAt(target, 2, 1), expected) << c.name;
    EXPECT_EQ(PixelAt(target, 5, 3), expected) << c.name;
    EXPECT_EQ(PixelAt(target, 1, 1), White) << c.name;
    EXPECT_EQ(PixelAt(target, 6, 3), White) << c.name;
    EXPECT_EQ(PixelAt(target, 2, 4), White) << c.name;
  }
}

TEST_F(WdgPressableTest, TheCheckStateChoosesTheSetOfLooks) {
  WdgCheckBox box;
  LoadLooks(box.Appearance().Unchecked());
  LoadLooks(box.Appearance().Gray(), 20);
  box.SetState(cbGrayed);
  TBitmap target;
  DrawOnWhite(box, target);
  // Grayed draws from the Gray set, whose blue carries the shade of 20.
  EXPECT_EQ(PixelAt(target, 2, 1).blue, 20);
  box.SetState(cbChecked);  // no Checked set: the Unchecked looks stand in
  DrawOnWhite(box, target);
  EXPECT_EQ(PixelAt(target, 2, 1).blue, 0);

  WdgRadioButton radio;
  LoadLooks(radio.Appearance().Unchecked());
  LoadLooks(radio.Appearance().Checked(), 30);
  // A click checks the radio button, which then draws from its Checked set, whose blue carries the
  // shade of 30.
  radio.PerformClick();
  EXPECT_TRUE(radio.Checked());
  DrawOnWhite(radio, target);
  EXPECT_EQ(PixelAt(target, 2, 1).blue, 30);
}

TEST_F(WdgPressableTest, TheCaptionIsDrawnOverTheImage) {
  WdgButton button;
  TBitmap black;
  Fill(black, Pixel{0, 0, 0, 255}, 40, 16);
  // The Raised image sizes the button to 40 x 16, as the last test shows.
  button.Appearance().SetImage(Raised, black);
  button.TextEffect().Style(Raised).Font().SetColor(clWhite);
  TBitmap target(40, 16);
  button.Draw(target);
  // Without text, the centre shows only the black image.
  EXPECT_EQ(PixelAt(target, 20, 8), (Pixel{0, 0, 0, 255})) << "no caption";

  button.SetText(u"WWWW");
  button.Draw(target);
  int lit = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 40; ++x) lit += PixelAt(target, x, y).red > 0;
  EXPECT_GT(lit, 0);

  // Without images the button draws nothing, not even its caption, so the pixel stays all zero.
  WdgButton empty;  // no images: nothing is drawn, the caption neither
  empty.SetBounds(0, 0, 40, 16);
  empty.SetText(u"WWWW");
  TBitmap untouched(40, 16);
  empty.Draw(untouched);
  EXPECT_EQ(PixelAt(untouched, 20, 8), (Pixel{0, 0, 0, 0}));
}

TEST_F(WdgPressableTest, RepaintsOnlyWhenTheLookWouldChange) {
  CountingHost host;
  WdgButton button;
  LoadLooks(button.Appearance());
  button.SetHost(&host);
  TBitmap target;

  button.RouteMouseMove(0, 1, 1);
  // The widget was last drawn Raised, so hovering changes the look and asks for one repaint.
  EXPECT_EQ(host.invalidations, 1) << "drawn Raised, now hovered";
  DrawOnWhite(button, target);
  // The draw just made recorded Hovered, so another move over the widget asks for nothing.
  button.RouteMouseMove(0, 3, 2);
  EXPECT_EQ(host.invalidations, 1) << "already drawn Hovered";

  button.RouteMouseDown(TMouseButton::mbLeft, ssLeft, 3, 2);
  EXPECT_TRUE(button.Pressed());
  DrawOnWhite(button, target);
  EXPECT_EQ(button.LastDrawnState(), Sunken);
  host.invalidations = 0;
  // Moving with the left button still held keeps the Sunken look that was last drawn.
  button.RouteMouseMove(ssLeft, 4, 2);
  EXPECT_EQ(host.invalidations, 0) << "already drawn Sunken";

  button.LeaveWidget();
  // After leaving, LastDrawnState reads Raised without a Draw call in between, and at least one
  // repaint was asked. A second LeaveWidget asks for none.
  EXPECT_EQ(button.LastDrawnState(), Raised);
  EXPECT_GT(host.invalidations, 0);
  host.invalidations = 0;
  button.LeaveWidget();
  EXPECT_EQ(host.invalidations, 0);

  button.SetEnabled(false);  // drops the press
  EXPECT_FALSE(button.Pressed());
}

TEST_F(WdgPressableTest, ACheckBoxClickAdvancesItsStateUnlessReadOnly) {
  struct Case {
    const char* name;
    bool allowGrayed, readOnly;
    std::vector<TCheckBoxState> states;  // after each of three clicks
    int repaints;
  } cases[] = {
      {"two states", false, false, {cbChecked, cbUnchecked, cbChecked}, 3},
      {"grayed allowed", true, false, {cbGrayed, cbChecked, cbUnchecked}, 3},
      {"read-only", true, true, {cbUnchecked, cbUnchecked, cbUnchecked}, 0},
  };
  for (const Case& c : cases) {
    CountingHost host;
    WdgCheckBox box;
    box.SetHost(&host);
    box.SetAllowGrayed(c.allowGrayed);
    if (c.readOnly) box.SetOptions(woReadOnly);
    std::vector<TCheckBoxState> states;
    for (int click = 0; click < 3; ++click) {
      box.PerformClick();
      states.push_back(box.State());
    }
    EXPECT_EQ(states, c.states) << c.name;
    EXPECT_EQ(host.invalidations, c.repaints) << c.name;
  }
}

TEST_F(WdgPressableTest, SettingTheStateWaitsForTheNextPaintButCheckedRepaints) {
  CountingHost host;
  WdgCheckBox box;
  box.SetHost(&host);
  // SetState repaints nothing, and the new look waits for the next paint.
  box.SetState(cbGrayed);
  EXPECT_EQ(host.invalidations, 0);
  EXPECT_FALSE(box.Checked());

  box.SetChecked(true);
  EXPECT_EQ(box.State(), cbChecked);
  box.SetChecked(true);
  // Only the first SetChecked(true) changed the value, so only it repainted.
  EXPECT_EQ(host.invalidations, 1);
  box.SetChecked(false);
  EXPECT_EQ(box.State(), cbUnchecked);
  EXPECT_EQ(host.invalidations, 2);

  WdgRadioButton radio;
  radio.SetHost(&host);
  radio.SetChecked(false);
  // The radio button is already unchecked, so setting it to false adds no repaint.
  EXPECT_EQ(host.invalidations, 2);
  radio.SetChecked(true);
  EXPECT_EQ(host.invalidations, 3);
}

TEST_F(WdgPressableTest, OnlyTheNormalImageSizesTheWidget) {
  TBitmap normal(5, 4);
  TBitmap other(9, 9);
  int resizes = 0;
  auto counting = GsWidgetNotify([&](GsWidget*) { ++resizes; });

  WdgButton button;
  button.OnResize = counting;
  button.Appearance().SetImage(Hovered, other);
  // Only the Raised image sizes the widget. For check and radio boxes this is the Unchecked set's
  // Raised image. The 9 x 9 Hovered and Checked images never do.
  button.Appearance().SetImage(Raised, normal);
  EXPECT_EQ(button.Width(), 5);
  EXPECT_EQ(button.Height(), 4);

  WdgCheckBox box;
  box.OnResize = counting;
  box.Appearance().Checked().SetImage(Raised, other);
  box.Appearance().Unchecked().SetImage(Raised, normal);
  EXPECT_EQ(box.Width(), 5);
  EXPECT_EQ(box.Height(), 4);

  WdgRadioButton radio;
  radio.OnResize = counting;
  radio.Appearance().Checked().SetImage(Raised, other);
  radio.Appearance().Unchecked().SetImage(Raised, normal);
  EXPECT_EQ(radio.Width(), 5);
  EXPECT_EQ(radio.Height(), 4);
  // Each of the three widgets raises exactly one OnResize, although its width and height both
  // change.
  EXPECT_EQ(resizes, 3);
}

}  // namespace
}  // namespace gs

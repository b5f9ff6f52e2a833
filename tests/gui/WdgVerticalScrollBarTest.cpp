// The vertical scroll bar: track and thumb assembled to the height and range,
// where a position puts the thumb, clamping, stepping by presses, dragging
// the thumb, and enabling.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "gui/WdgVerticalScrollBar.h"

namespace {

using gs::GsWidget;
using gs::GsWidgetNotify;

// Every part 10 pixels wide and one colour (its blue channel tells it):
// buttons 8 high, track parts 2, 1 and 2 high, thumb parts 3, 2 and 3 high,
// so the shortest thumb is 3 + 2 + 4 = 9.
constexpr std::uint8_t TrackTopBlue = 11, TrackMiddleBlue = 12, TrackBottomBlue = 13;
constexpr std::uint8_t ThumbTopBlue = 21, ThumbMiddleBlue = 22, ThumbBottomBlue = 23;

// Each pixel is stored as the bytes blue, 0, 0, 255, so the first byte identifies the part.
void Fill(TBitmap& image, int height, std::uint8_t blue) {
  image.SetSize(10, height);
  const std::uint8_t pixel[4] = {blue, 0, 0, 255};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 10; ++x) std::memcpy(image.ScanLine(y) + x * 4, pixel, 4);
}

// Both helpers read column 0 of row y: the blue byte and the alpha byte.
std::uint8_t BlueAt(const TBitmap& image, int y) { return image.ScanLine(y)[0]; }
std::uint8_t AlphaAt(const TBitmap& image, int y) { return image.ScanLine(y)[3]; }

class WdgVerticalScrollBarTest : public ::testing::Test {
 protected:
  WdgVerticalScrollBarTest() {
    for (int look = 0; look < 4; ++look) {
      // Up buttons use blue 1 to 4 and down buttons 5 to 8, one per look. Index 0 is the Raised
      // look, as the drawing test shows.
      Fill(skin.upButton[look], 8, static_cast<std::uint8_t>(1 + look));
      Fill(skin.downButton[look], 8, static_cast<std::uint8_t>(5 + look));
    }
    Fill(skin.trackTop, 2, TrackTopBlue);
    Fill(skin.trackMiddle, 1, TrackMiddleBlue);
    Fill(skin.trackBottom, 2, TrackBottomBlue);
    Fill(skin.thumbTop, 3, ThumbTopBlue);
    Fill(skin.thumbMiddle, 2, ThumbMiddleBlue);
    Fill(skin.thumbBottom, 3, ThumbBottomBlue);
  }

  // A bar of `height` over the range; with 0..10 and height 100 the thumb is
  // 100 - 8 - 8 - 6 - 10 - 1 = 67 high, its pixel travels L = 11 from S = 79,
  // and its top runs from 10 (Max) to 21 (Min).
  std::unique_ptr<WdgVerticalScrollBar> MakeBar(int height, int min = 0, int max = 10, int position = 10) {
    auto bar = std::make_unique<WdgVerticalScrollBar>(skin);
    // InitParam takes max, min, position in that order. The height is set afterwards, and the
    // parts are assembled for it.
    bar->InitParam(max, min, position);
    bar->SetHeight(height);
    // The counter is attached after InitParam and SetHeight, so anything they announce would not
    // be counted.
    bar->OnChange = GsWidgetNotify([this](GsWidget*) { ++changes; });
    return bar;
  }

  void Press(WdgVerticalScrollBar& bar, int y) {
    bar.RouteMouseDown(TMouseButton::mbLeft, ssLeft, 5, y);
    bar.RouteMouseUp(TMouseButton::mbLeft, 0, 5, y);
  }

  VerticalScrollBarImages skin;
  int changes = 0;
};

TEST_F(WdgVerticalScrollBarTest, TrackAndThumbAreAssembledFromTheirParts) {
  auto bar = MakeBar(100);
  EXPECT_EQ(bar->Width(), 10);
  EXPECT_EQ(bar->Height(), 100);
  // The down button fills the last 8 rows, 92 to 99.
  EXPECT_EQ(bar->DownButton().Top(), 92);

  const TBitmap& track = bar->Track().Appearance().Image(gs::Raised);
  ASSERT_EQ(track.Height(), 100);
  // The track image is the whole bar's height: transparent under the buttons, with top rows 8 to
  // 9, middle 10 to 89 and bottom 90 to 91.
  EXPECT_EQ(AlphaAt(track, 7), 0) << "under the up button";
  EXPECT_EQ(BlueAt(track, 8), TrackTopBlue);
  EXPECT_EQ(BlueAt(track, 10), TrackMiddleBlue);
  EXPECT_EQ(BlueAt(track, 89), TrackMiddleBlue);
  EXPECT_EQ(BlueAt(track, 91), TrackBottomBlue);
  EXPECT_EQ(AlphaAt(track, 92), 0) << "under the down button";

  const TBitmap& thumb = bar->Thumb().Appearance().Image(gs::Raised);
  ASSERT_EQ(thumb.Height(), 67);
  // Thumb rows: top 0 to 2, middle 3 to 63, bottom 64 to 66.
  EXPECT_EQ(BlueAt(thumb, 2), ThumbTopBlue);
  EXPECT_EQ(BlueAt(thumb, 3), ThumbMiddleBlue);
  EXPECT_EQ(BlueAt(thumb, 63), ThumbMiddleBlue);
  EXPECT_EQ(BlueAt(thumb, 64), ThumbBottomBlue);

  TBitmap drawn(10, 100);
  bar->Draw(drawn);
  EXPECT_EQ(BlueAt(drawn, 3), 1) << "up button, Raised";
  EXPECT_EQ(BlueAt(drawn, 9), TrackTopBlue);
  // At Max the thumb starts at 10 and covers rows 10 to 76, so row 88 shows the track's middle.
  EXPECT_EQ(BlueAt(drawn, 10), ThumbTopBlue);
  EXPECT_EQ(BlueAt(drawn, 88), TrackMiddleBlue);
  EXPECT_EQ(BlueAt(drawn, 95), 5) << "down button, Raised";
}

TEST_F(WdgVerticalScrollBarTest, TheThumbIsAsLongAsTheRangeAllows) {
  struct Case {
    const char* name;
    int height, min, max, thumb;
  } cases[] = {
      {"one pixel of travel per unit", 100, 0, 10, 67},
      {"range larger than the room", 100, 0, 1000, 9},
      {"room just enough", 31, 0, 10, 9},
      {"too short for a thumb", 30, 0, 10, 0},
      {"range running backwards", 100, 10, 0, 78},
  };
  for (const Case& c : cases) {
    auto bar = MakeBar(c.height, c.min, c.max, c.min);
    EXPECT_EQ(bar->Thumb().Height(), c.thumb) << c.name;
  }
}

TEST_F(WdgVerticalScrollBarTest, ARangeSetAfterTheHeightRemakesTheThumb) {
  auto bar = MakeBar(100);
  bar->InitParam(50, 0, 50);  // room 78: 78 - 50 - 1 = 27 long, at the top
  EXPECT_EQ(bar->Thumb().Height(), 27);
  EXPECT_EQ(bar->Thumb().Top(), 10);
  bar->SetMax(20);
  // Range 20 gives 78 - 20 - 1 = 57.
  EXPECT_EQ(bar->Thumb().Height(), 57);
  EXPECT_EQ(bar->Position(), 50);  // not clamped by a range change
  EXPECT_EQ(changes, 0);
}

TEST_F(WdgVerticalScrollBarTest, ThePositionPlacesTheThumbMaxAtTheTop) {
  struct Case {
    int min, max, position, thumbTop;
  } cases[] = {
      {0, 10, 10, 10},  // top: pixel S + L = 90
      {0, 10, 0, 21},   // bottom: pixel S = 79
      {0, 10, 5, 15},   // 5 / 10 * 11 + 0.5 = 6 pixels up from the bottom
      {0, 10, 15, 10},  // clamped to Max
  };
  for (const Case& c : cases) {
    auto bar = MakeBar(100, c.min, c.max, c.position);
    EXPECT_EQ(bar->Thumb().Top(), c.thumbTop) << c.position;
  }

  auto level = MakeBar(100, 5, 5, 5);
  // When Min equals Max, every position, even one out of range, maps to the track's start.
  for (int position : {-100, 5, 100}) EXPECT_EQ(level->PositionToPixel(position), level->TrackStart()) << position;
}

TEST_F(WdgVerticalScrollBarTest, PositionIsClampedAndChangesAreAnnounced) {
  auto bar = MakeBar(100);
  EXPECT_EQ(changes, 0) << "InitParam announces nothing";
  bar->SetPosition(15);
  EXPECT_EQ(bar->Position(), 10);
  bar->SetPosition(-3);
  EXPECT_EQ(bar->Position(), 0);
  EXPECT_EQ(bar->Thumb().Top(), 21);
  // The two calls above count two announcements. Setting 0, the value already held, adds none.
  EXPECT_EQ(changes, 2);
  bar->SetPosition(0);
  EXPECT_EQ(changes, 2);

  // SetMin(3) leaves the position at 0, below the new Min, because range changes do not clamp.
  bar->SetMin(3);  // the range moves, the position stays
  EXPECT_EQ(bar->Position(), 0);
}

TEST_F(WdgVerticalScrollBarTest, PressesStepTowardWhereTheyLandButNotOnTheThumb) {
  struct Case {
    const char* where;
    int y, position;
  } cases[] = {
      {"up button", 3, 6},
      {"track above the thumb", 12, 6},
      {"thumb", 40, 5},
      {"track below the thumb", 88, 4},
      {"down button", 95, 4},
  };
  for (const Case& c : cases) {
    auto bar = MakeBar(100, 0, 10, 5);  // thumb from 15 to 82
    Press(*bar, c.y);
    EXPECT_EQ(bar->Position(), c.position) << c.where;
    EXPECT_FALSE(bar->Dragging()) << c.where;
  }
}

TEST_F(WdgVerticalScrollBarTest, DraggingTheThumbMovesThePositionAndReleaseSnaps) {
  auto bar = MakeBar(100);
  // The thumb's top is at 10, so the press grabs it 5 rows below its top, and moves keep that
  // offset.
  bar->RouteMouseDown(TMouseButton::mbLeft, ssLeft, 5, 15);  // 5 below the thumb's top
  EXPECT_TRUE(bar->Dragging());
  bar->RouteMouseMove(ssLeft, 5, 21);
  EXPECT_EQ(bar->Thumb().Top(), 16);
  // Thumb top 16 is pixel 84, offset 5 from S = 79. 5 / 11 × 10 rounds to 5.
  EXPECT_EQ(bar->Position(), 5);  // pixel offset 5 of 11
  EXPECT_EQ(changes, 1);
  bar->RouteMouseMove(ssLeft, 5, 21);
  EXPECT_EQ(changes, 1) << "the thumb did not move";

  bar->RouteMouseUp(TMouseButton::mbLeft, 0, 5, 21);
  EXPECT_FALSE(bar->Dragging());
  EXPECT_EQ(bar->Position(), 5);
  // The release moves the thumb to position 5's own pixel, 85 (top 15), and that snap counts as a
  // second announcement.
  EXPECT_EQ(bar->Thumb().Top(), 15) << "snapped to the pixel of 5";
  EXPECT_EQ(changes, 2);

  bar->RouteMouseDown(TMouseButton::mbLeft, ssLeft, 5, 20);
  bar->RouteMouseMove(ssLeft, 5, 500);  // far below the bar
  // A drag far below the bar clamps to Min: position 0, thumb top 21.
  EXPECT_EQ(bar->Position(), 0);
  EXPECT_EQ(bar->Thumb().Top(), 21);
}

TEST_F(WdgVerticalScrollBarTest, AMoveWithoutTheButtonEndsALostDrag) {
  auto bar = MakeBar(100);
  bar->RouteMouseDown(TMouseButton::mbLeft, ssLeft, 5, 15);
  bar->RouteMouseMove(ssLeft, 5, 21);
  // A move without the left button ends the drag and snaps the thumb to position 5. Later moves no
  // longer move it.
  bar->RouteMouseMove(0, 5, 30);  // the release never came
  EXPECT_FALSE(bar->Dragging());
  bar->RouteMouseMove(0, 5, 40);
  EXPECT_EQ(bar->Thumb().Top(), 15);
  EXPECT_EQ(bar->Position(), 5);
}

TEST_F(WdgVerticalScrollBarTest, ABarTooShortForTravelMapsEveryPixelToMin) {
  // Height 22 leaves no travel, so every pixel maps to Min (2) and every position maps to the
  // track's start.
  auto bar = MakeBar(22, 2, 10, 10);
  ASSERT_EQ(bar->TrackLength(), 0);
  for (int pixel : {0, bar->TrackStart(), 1000}) EXPECT_EQ(bar->PixelToPosition(pixel), 2) << pixel;
  EXPECT_EQ(bar->PositionToPixel(10), bar->TrackStart());
}

TEST_F(WdgVerticalScrollBarTest, EnablingReachesEveryPart) {
  auto bar = MakeBar(100);
  bar->SetEnabled(false);
  // Disabling the bar disables the track, both buttons and the thumb.
  for (gs::WdgButton* part : {&bar->Track(), &bar->UpButton(), &bar->DownButton(), &bar->Thumb()})
    EXPECT_FALSE(part->Enabled());
  bar->SetEnabled(true);
  EXPECT_TRUE(bar->Thumb().Enabled());
}

}  // namespace

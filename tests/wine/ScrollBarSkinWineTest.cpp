// The vertical scroll bar built from the shipped skin, read through
// ImageHelper.dll from the resource folder beside the program: every button
// look lands in the slot that shows it, and the bar takes its width and
// button heights from the files.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "gui/WdgVerticalScrollBar.h"
#include "gui/graphics/ImageConverter.h"
#include "platform/win32/Win32Machine.h"

namespace {

// The real machine, installed for the whole program.
win32::Win32Machine machine;
platform::ScopedMachine installed{machine};

// One file of the bar's skin folder, as the loader reads it.
struct SkinFile : TBitmap {
  explicit SkinFile(const std::string& name) {
    LoadImage(VerticalScrollBarSkinFolder() + String(name.begin(), name.end()), *this);
  }
};

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < 4 * a.Width(); ++x) {
      if (a.ScanLine(y)[x] != b.ScanLine(y)[x]) return false;
    }
  }
  return true;
}

TEST(ScrollBarSkinWineTest, EveryButtonLookIsTheFileOfItsState) {
  WdgVerticalScrollBar bar;
  bar.SetHeight(200);
  const std::pair<gs::GsVisualState, const char*> looks[] = {
      {gs::Raised, "n"}, {gs::Sunken, "d"}, {gs::Hovered, "o"}, {gs::Disabled, "x"}};
  for (auto [look, suffix] : looks) {
    SCOPED_TRACE(suffix);
    const SkinFile up(std::string("Scroll_up_") + suffix + ".png");
    const SkinFile down(std::string("Scroll_down_") + suffix + ".png");
    ASSERT_GT(up.Height(), 0) << "skin file missing";
    EXPECT_TRUE(SamePixels(bar.UpButton().Appearance().Image(look), up));
    EXPECT_TRUE(SamePixels(bar.DownButton().Appearance().Image(look), down));
  }
  // The four looks are told apart, or a swapped slot would go unseen.
  EXPECT_FALSE(SamePixels(SkinFile("Scroll_up_n.png"), SkinFile("Scroll_up_o.png")));
  EXPECT_FALSE(SamePixels(SkinFile("Scroll_up_n.png"), SkinFile("Scroll_up_d.png")));
  EXPECT_FALSE(SamePixels(SkinFile("Scroll_up_n.png"), SkinFile("Scroll_up_x.png")));
}

TEST(ScrollBarSkinWineTest, TheBarTakesItsMeasuresFromTheSkin) {
  const SkinFile up("Scroll_up_n.png");
  const SkinFile down("Scroll_down_n.png");
  WdgVerticalScrollBar bar;
  bar.SetHeight(200);
  EXPECT_EQ(bar.Width(), up.Width());
  EXPECT_EQ(bar.DownButton().Top(), 200 - down.Height());
  // The track holds the arrows at its ends and the thumb between them.
  EXPECT_EQ(bar.Track().Height(), 200);
  EXPECT_GT(bar.Thumb().Height(), 0);
  EXPECT_GE(bar.Thumb().Top(), up.Height());
  EXPECT_LE(bar.Thumb().Top() + bar.Thumb().Height(), 200 - down.Height());
}

}  // namespace

// The scroll bar control: it takes the skin's width and its own height, its
// bar reports changes with the control as sender, and a held button keeps
// stepping at every hover time-out.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/Form.h"
#include "framework/FrameworkFixture.h"
#include "gui/GsCustomSlider.h"
#include "gui/WdgVerticalScrollBar.h"

namespace {

using platform::MouseButton;

// Every part 10 pixels wide: buttons 8 high, track parts 2 + 1 + 2, thumb
// parts 3 + 2 + 3.
void MakeSkin(VerticalScrollBarImages& skin) {
  auto fill = [](TBitmap& image, int height) {
    image.SetSize(10, height);
    for (int y = 0; y < height; ++y) std::memset(image.ScanLine(y), 0xFF, image.Stride());
  };
  for (int look = 0; look < 4; ++look) {
    fill(skin.upButton[look], 8);
    fill(skin.downButton[look], 8);
  }
  fill(skin.trackTop, 2);
  fill(skin.trackMiddle, 1);
  fill(skin.trackBottom, 2);
  fill(skin.thumbTop, 3);
  fill(skin.thumbMiddle, 2);
  fill(skin.thumbBottom, 3);
}

class ZtVerticalScrollBarTest : public FrameworkTest {
 protected:
  ZtVerticalScrollBarTest() {
    MakeSkin(skin);
    bar = new ZtVerticalScrollBar(form, skin);
    bar->SetParent(form);
    bar->InitParam(10, 0, 10);
    bar->SetBounds(4, 5, 30, 100);
    bar->OnChange = TNotifyEvent([this](TObject* sender) {
      EXPECT_EQ(sender, bar);
      ++changes;
    });
  }

  TForm* form = TForm::Create<TForm>(&application);
  VerticalScrollBarImages skin;
  ZtVerticalScrollBar* bar;
  int changes = 0;
};

TEST_F(ZtVerticalScrollBarTest, TakesTheSkinsWidthAndItsOwnHeight) {
  EXPECT_EQ(bar->BoundsRect(), (platform::Rect{4, 5, 14, 105}));
  EXPECT_EQ(bar->Widget().Height(), 100);
  bar->SetHeight(60);
  EXPECT_EQ(bar->Widget().Height(), 60);
  EXPECT_EQ(bar->Width(), 10);
}

TEST_F(ZtVerticalScrollBarTest, HoldingTheDownButtonStepsAtEveryHover) {
  HWnd window = bar->Handle();
  windows().MoveMouse(window, 5, 95);
  windows().PressMouse(window, MouseButton::Left, 5, 95);
  windows().HoverMouse(window, 5, 95);
  windows().HoverMouse(window, 5, 95);
  windows().ReleaseMouse(window, MouseButton::Left, 5, 95);
  EXPECT_EQ(bar->Position(), 7);
  EXPECT_EQ(changes, 3);

  bar->SetPosition(15);
  EXPECT_EQ(bar->Position(), 10);
  EXPECT_EQ(changes, 4);
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "framework/FrameworkFixture.h"
#include "framework/GraphicControl.h"
#include "graphics/Image.h"
#include "gui/util/LayeredComposition.h"

namespace {

void UpdateLayeredWindowStandIn() {}

// A window-less control of one premultiplied colour, 0xAARRGGBB.
class Swatch : public TGraphicControl {
 public:
  Swatch(TComponent* owner, std::uint32_t argb) : TGraphicControl(owner), argb_(argb) {}

  // Blends itself into a layer at its own position, as the skinned kinds do.
  void DrawIntoLayer(TBitmap& layer) const {
    TBitmap picture(Width(), Height(), pf32bit);
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) SetPixel(picture, x, y, argb_);
    }
    AlphaBlendImage(layer, TRect{Left(), Top(), Left() + Width(), Top() + Height()}, picture, TPoint{0, 0});
  }

  static void SetPixel(TBitmap& image, int x, int y, std::uint32_t argb) {
    std::uint8_t* p = image.ScanLine(y) + x * 4;
    p[0] = argb & 0xFF;
    p[1] = (argb >> 8) & 0xFF;
    p[2] = (argb >> 16) & 0xFF;
    p[3] = argb >> 24;
  }

 private:
  std::uint32_t argb_;
};

// user32 exports the function before the maker looks for it.
class WithUser32 : public FrameworkTest {
 protected:
  WithUser32() {
    machine.simModules().AddModule(u"user32.dll", {{"UpdateLayeredWindow", &UpdateLayeredWindowStandIn}});
  }
};

class LayeredCompositionTest : public WithUser32 {
 protected:
  LayeredCompositionTest() {
    form->SetBounds(300, 200, 4, 2);
    maker.SetUseConstantAlpha(true);
    maker.SetConstantAlpha(255);
    maker.SetPerPixelAlpha(true);
    // Opaque blue, but clear at the top right and half grey at the bottom right.
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) Swatch::SetPixel(background, x, y, 0xFF0000FF);
    }
    Swatch::SetPixel(background, 3, 0, 0x00000000);
    Swatch::SetPixel(background, 3, 1, 0x80404040);
  }

  Swatch* AddSwatch(std::uint32_t argb, int left, int top, int width, int height) {
    auto* swatch = new Swatch(form, argb);
    swatch->SetBounds(left, top, width, height);
    swatch->SetParent(form);
    return swatch;
  }

  void Compose() {
    gs::ComposeLayeredWindow(
        *form, background,
        [](TControl& child, TBitmap& layer) {
          if (auto* swatch = dynamic_cast<Swatch*>(&child)) swatch->DrawIntoLayer(layer);
        },
        maker);
  }

  TForm* form = TForm::Create<TForm>(&application);
  TBitmap background{4, 2, pf32bit};
  gs::TPerPixelLayeredWindowMaker maker;
};

TEST_F(LayeredCompositionTest, VisibleChildrenAreBlendedInOrderOverTheBackgroundAtTheirPlaces) {
  AddSwatch(0xFFFF0000, 0, 0, 2, 1);                 // opaque red
  AddSwatch(0x80008000, 1, 0, 2, 1);                 // half green, over the red's right half
  AddSwatch(0xFFFFFFFF, 0, 1, 4, 1)->Hide();         // left out
  auto* unpainted = new TGraphicControl(form);       // a kind the form does not draw
  unpainted->SetBounds(0, 1, 1, 1);
  unpainted->SetParent(form);
  Compose();

  ASSERT_EQ(windows().LayeredPushes().size(), 1u);
  const headless::LayeredPush& push = windows().LayeredPushes()[0];
  EXPECT_EQ(push.window, form->Handle());
  EXPECT_EQ(push.destination.x, 300);
  EXPECT_EQ(push.width, 4);
  EXPECT_EQ(push.height, 2);
  EXPECT_EQ(push.bitsPerPixel, 32);
  struct Expected {
    int x, y;
    std::uint32_t argb;
  } expected[] = {
      {0, 0, 0xFFFF0000},  // red covers the blue
      {1, 0, 0xFF7F8000},  // green 128 + red 255 * 127 / 255, then over blue
      {2, 0, 0xFF00807F},  // half green over blue: blue 255 * 127 / 255
      {3, 0, 0x00000000},  // nothing over the clear corner: it stays clear
      {0, 1, 0xFF0000FF},  // the hidden child left the background alone
      {3, 1, 0x80404040},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(push.Pixel(e.x, e.y), e.argb) << e.x << "," << e.y;
  }
}

TEST_F(LayeredCompositionTest, EveryCompositionStartsFromTheBackgroundAgain) {
  Swatch* swatch = AddSwatch(0xFFFF0000, 0, 0, 1, 1);
  Compose();
  swatch->SetLeft(2);
  Compose();
  ASSERT_EQ(windows().LayeredPushes().size(), 2u);
  const headless::LayeredPush& second = windows().LayeredPushes()[1];
  EXPECT_EQ(second.Pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(second.Pixel(2, 0), 0xFFFF0000u);
  // The background itself is never drawn on.
  EXPECT_EQ(background.ScanLine(0)[3 * 4 + 3], 0);
  EXPECT_EQ(background.ScanLine(0)[2 * 4 + 2], 0);
}

}  // namespace

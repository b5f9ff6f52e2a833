#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <functional>
#include <vector>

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

  // Through the form's own composition, or through `other`.
  void Compose(gs::LayeredComposition* other = nullptr) {
    (other ? *other : composition)
        .Update(
            *form, background,
            [](TControl& child, TBitmap& layer) {
              if (auto* swatch = dynamic_cast<Swatch*>(&child)) swatch->DrawIntoLayer(layer);
            },
            maker);
  }

  TForm* form = TForm::Create<TForm>(&application);
  TBitmap background{4, 2, pf32bit};
  gs::TPerPixelLayeredWindowMaker maker;
  gs::LayeredComposition composition;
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

// The composition keeps its images from one update to the next; whatever
// changed in between, the window must look as a first composition of the
// new state would make it.
TEST_F(LayeredCompositionTest, AKeptCompositionShowsNothingOfTheOneBefore) {
  struct Case {
    const char* change;
    std::function<void(std::vector<Swatch*>& before)> apply;
  } cases[] = {
      {"other children",
       [this](std::vector<Swatch*>& before) {
         for (Swatch* swatch : before) swatch->Hide();
         AddSwatch(0x40202020, 2, 1, 2, 1);
       }},
      {"no children",
       [](std::vector<Swatch*>& before) {
         for (Swatch* swatch : before) swatch->Hide();
       }},
      {"another background",
       [this](std::vector<Swatch*>& before) {
         before[0]->Hide();
         Swatch::SetPixel(background, 0, 0, 0xFF00FF00);
         Swatch::SetPixel(background, 1, 1, 0x00000000);
       }},
      {"a larger window",
       [this](std::vector<Swatch*>& before) {
         before[1]->Hide();
         background.SetSize(6, 3);
         Swatch::SetPixel(background, 5, 2, 0xFF0000FF);
         form->SetBounds(300, 200, 6, 3);
       }},
  };
  for (const Case& c : cases) {
    form = TForm::Create<TForm>(&application);
    form->SetBounds(300, 200, 4, 2);
    background.SetSize(4, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) Swatch::SetPixel(background, x, y, 0xFF0000FF);
    }
    // Opaque, translucent and clear children over the whole window.
    std::vector<Swatch*> before{AddSwatch(0xFFFF0000, 0, 0, 4, 1), AddSwatch(0x80008000, 0, 1, 3, 1),
                                AddSwatch(0x00000000, 3, 1, 1, 1)};
    gs::LayeredComposition kept;
    Compose(&kept);
    c.apply(before);
    Compose(&kept);
    gs::LayeredComposition fresh;
    Compose(&fresh);

    const auto& pushes = windows().LayeredPushes();
    const headless::LayeredPush& again = pushes[pushes.size() - 2];
    const headless::LayeredPush& first = pushes.back();
    ASSERT_EQ(again.width, first.width) << c.change;
    ASSERT_EQ(again.height, first.height) << c.change;
    for (int y = 0; y < first.height; ++y) {
      for (int x = 0; x < first.width; ++x) {
        EXPECT_EQ(again.Pixel(x, y), first.Pixel(x, y)) << c.change << " at " << x << "," << y;
      }
    }
  }
}

// A painter that throws leaves its composition half done; the next one must
// not show what was painted before the throw.
TEST_F(LayeredCompositionTest, ACompositionCutShortLeavesNothingForTheNext) {
  AddSwatch(0xFFFF0000, 0, 0, 2, 1);
  Swatch* failing = AddSwatch(0xFF00FF00, 2, 0, 1, 1);
  auto painter = [failing](TControl& child, TBitmap& layer) {
    if (&child == failing) throw std::runtime_error("out of memory");
    static_cast<Swatch&>(child).DrawIntoLayer(layer);
  };
  failing->Hide();
  composition.Compose(*form, background, painter);
  failing->Show();
  EXPECT_THROW(composition.Compose(*form, background, painter), std::runtime_error);
  for (int i = 0; i < form->ControlCount(); ++i) form->Controls(i)->Hide();

  const TBitmap& shown = composition.Compose(*form, background, painter);
  gs::LayeredComposition fresh;
  const TBitmap& expected = fresh.Compose(*form, background, painter);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(std::memcmp(shown.ScanLine(y) + 4 * x, expected.ScanLine(y) + 4 * x, 4), 0) << x << "," << y;
    }
  }
}

}  // namespace

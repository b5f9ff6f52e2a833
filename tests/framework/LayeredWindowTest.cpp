/*
 * Checks TPerPixelLayeredWindowMaker against the headless window system. The maker finds its
 * functions in the simulated user32 module, pushes a 32-bit image to a window at that window's
 * current corner, marks the window layered and frees the system bitmap it made. The tests cover
 * how constant alpha and per-pixel alpha choose whether anything is pushed, how the extended style
 * changes, how a dirty rectangle is clipped to the image, and what happens on a machine that lacks
 * one or both functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "framework/FrameworkFixture.h"
#include "gui/util/LayeredWindow.h"
#include "platform/WindowsConstants.h"

namespace {

// An empty function, registered under the export names so that looking them up succeeds.
void UpdateLayeredWindowStandIn() {}

// user32 exports the function before any maker looks for it.
class WithUser32 : public FrameworkTest {
 protected:
  WithUser32() {
    // Both functions are present, so UpdatePart can send a dirty rectangle.
    machine.simModules().AddModule(u"user32.dll", {{"UpdateLayeredWindow", &UpdateLayeredWindowStandIn},
                                                   {"UpdateLayeredWindowIndirect", &UpdateLayeredWindowStandIn}});
  }
};

class LayeredWindowTest : public WithUser32 {
 protected:
  LayeredWindowTest() {
    form->SetBounds(200, 100, 2, 2);
    maker.SetUseConstantAlpha(true);
    maker.SetConstantAlpha(255);
    maker.SetPerPixelAlpha(true);
    FillImage(image);
  }

  // 2 x 2 pixels, premultiplied: opaque red, half-transparent green, clear, opaque white.
  void FillImage(TBitmap& target) {
    const std::uint8_t pixels[2][8] = {{0, 0, 255, 255, 0, 128, 0, 128}, {0, 0, 0, 0, 255, 255, 255, 255}};
    for (int y = 0; y < 2; ++y) std::copy(pixels[y], pixels[y] + 8, target.ScanLine(y));
  }

  TBitmap image{2, 2, pf32bit};
  TForm* form = TForm::Create<TForm>(&application);
  gs::TPerPixelLayeredWindowMaker maker;
};

TEST_F(LayeredWindowTest, UpdatePushesTheImageAtTheWindowsCurrentCornerInAlphaMode) {
  // Update reads the window's position at each call, so the second push, made after the user moves
  // the window, lands at 640,480.
  maker.Update(form->Handle(), image);
  windows().MoveWindowByUser(form->Handle(), 640, 480);
  maker.SetConstantAlpha(128);
  maker.Update(form->Handle(), image);

  ASSERT_EQ(windows().LayeredPushes().size(), 2u);
  const headless::LayeredPush& first = windows().LayeredPushes()[0];
  EXPECT_EQ(first.window, form->Handle());
  EXPECT_EQ(first.destination.x, 200);
  EXPECT_EQ(first.destination.y, 100);
  EXPECT_EQ(first.flags, ULW_ALPHA);
  // Only the alpha mode is used, so the colour key is all ones and not a chosen colour.
  EXPECT_EQ(first.colorKey, 0xFFFFFFFFu);
  EXPECT_EQ(first.bitsPerPixel, 32);
  EXPECT_EQ(first.blend.blendOp, AC_SRC_OVER);
  EXPECT_EQ(first.blend.blendFlags, 0);
  EXPECT_EQ(first.blend.alphaFormat, AC_SRC_ALPHA);
  EXPECT_EQ(first.blend.sourceConstantAlpha, 255);
  EXPECT_EQ(first.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(first.Pixel(1, 0), 0x80008000u);
  EXPECT_EQ(first.Pixel(0, 1), 0x00000000u);
  EXPECT_EQ(first.Pixel(1, 1), 0xFFFFFFFFu);

  const headless::LayeredPush& second = windows().LayeredPushes()[1];
  EXPECT_EQ(second.destination.x, 640);
  EXPECT_EQ(second.destination.y, 480);
  EXPECT_EQ(second.blend.sourceConstantAlpha, 128);
  EXPECT_TRUE(windows().WindowLong(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  // The image keeps only the bitmap of its latest push.
  EXPECT_EQ(machine.simBitmaps().LiveCount(), 1);
}

TEST_F(LayeredWindowTest, ConstantAlphaIsIgnoredWithoutUseConstantAlpha) {
  maker.SetUseConstantAlpha(false);
  maker.SetConstantAlpha(10);
  maker.Update(form->Handle(), image);
  ASSERT_EQ(windows().LayeredPushes().size(), 1u);
  // Without UseConstantAlpha, the constant is sent as 255 whatever value was set.
  EXPECT_EQ(windows().LayeredPushes()[0].blend.sourceConstantAlpha, 255);
}

TEST_F(LayeredWindowTest, TheAlphaModeNeedsConstantAlphaOrA32BitImageWithPerPixelAlpha) {
  struct Case {
    TPixelFormat format;
    bool useConstantAlpha;
    bool perPixelAlpha;
    bool pushed;
  } cases[] = {
      {pf32bit, false, true, true},
      {pf32bit, true, false, true},
      {pf24bit, true, true, true},  // pushed as it is, in the alpha mode all the same
      {pf24bit, false, true, false},
      {pf32bit, false, false, false},
  };
  for (const Case& c : cases) {
    TForm* window = TForm::Create<TForm>(&application);
    TBitmap picture(2, 2, pf32bit);
    FillImage(picture);
    picture.SetPixelFormat(c.format);
    maker.SetUseConstantAlpha(c.useConstantAlpha);
    maker.SetPerPixelAlpha(c.perPixelAlpha);
    size_t before = windows().LayeredPushes().size();
    maker.Update(window->Handle(), picture);
    // The window is made layered only when something was pushed.
    bool layered = windows().WindowLong(window->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED;
    SCOPED_TRACE(testing::Message() << "24-bit " << (c.format == pf24bit) << ", constant " << c.useConstantAlpha
                                    << ", per pixel " << c.perPixelAlpha);
    ASSERT_EQ(windows().LayeredPushes().size(), before + (c.pushed ? 1 : 0));
    EXPECT_EQ(layered, c.pushed);
    if (c.pushed) {
      const headless::LayeredPush& push = windows().LayeredPushes().back();
      EXPECT_EQ(push.bitsPerPixel, c.format == pf24bit ? 24 : 32);
      EXPECT_EQ(push.flags, ULW_ALPHA);
      EXPECT_EQ(push.blend.alphaFormat, AC_SRC_ALPHA);
      EXPECT_EQ(push.Pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    }
    // Deleting each window inside the loop leaves nothing behind, so the live-bitmap count can be
    // checked at the end.
    delete window;
  }
  // Each image deletes the system bitmap it made for its push.
  EXPECT_EQ(machine.simBitmaps().LiveCount(), 0);
}

TEST_F(LayeredWindowTest, SetLayeredStyleSetsLayeredClearsTransparentAndKeepsTheRest) {
  struct Case {
    std::uint32_t before;
    bool changed;
    std::uint32_t after;
  } cases[] = {
      {0, true, WS_EX_LAYERED},
      {WS_EX_TOPMOST | WS_EX_TRANSPARENT, true, WS_EX_TOPMOST | WS_EX_LAYERED},
      {WS_EX_LAYERED | WS_EX_TRANSPARENT, true, WS_EX_LAYERED},
      {WS_EX_LAYERED | WS_EX_APPWINDOW, false, WS_EX_LAYERED | WS_EX_APPWINDOW},
  };
  for (const Case& c : cases) {
    windows().ChangeWindowLong(form->Handle(), GWL_EXSTYLE, static_cast<std::int32_t>(c.before));
    EXPECT_EQ(maker.SetLayeredStyle(form->Handle()), c.changed) << c.before;
    EXPECT_EQ(static_cast<std::uint32_t>(windows().WindowLong(form->Handle(), GWL_EXSTYLE)), c.after) << c.before;
  }
}

TEST_F(LayeredWindowTest, UpdatePartSaysWhichPartChangedKeptInsideTheImage) {
  struct Case {
    TRect dirty;
    std::optional<platform::Rect> pushed;  // none: nothing pushed
  } cases[] = {
      {{1, 0, 2, 1}, platform::Rect{1, 0, 2, 1}},
      {{-5, 1, 9, 7}, platform::Rect{0, 1, 2, 2}},
      {{0, 0, 0, 2}, std::nullopt},
      {{3, 3, 5, 5}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::size_t before = windows().LayeredPushes().size();
    maker.UpdatePart(form->Handle(), image, c.dirty);
    if (!c.pushed) {
      EXPECT_EQ(windows().LayeredPushes().size(), before) << c.dirty.Left << "," << c.dirty.Top;
      continue;
    }
    ASSERT_EQ(windows().LayeredPushes().size(), before + 1);
    const headless::LayeredPush& push = windows().LayeredPushes().back();
    EXPECT_EQ(push.dirty, c.pushed);
    // A push carries the whole image even when only a part is marked dirty.
    EXPECT_EQ(push.Pixel(0, 0), 0xFFFF0000u) << "the whole image goes with the part";
    EXPECT_EQ(push.destination.x, 200);
  }
}

TEST_F(LayeredWindowTest, WithoutTheIndirectFunctionAPartGoesOutWhole) {
  sim::SimMachine older;
  // This installs the machine for the rest of the test, so the maker created after it finds only
  // UpdateLayeredWindow.
  platform::ScopedMachine installed(older);
  older.simModules().AddModule(u"user32.dll", {{"UpdateLayeredWindow", &UpdateLayeredWindowStandIn}});
  gs::TPerPixelLayeredWindowMaker oldMaker;
  oldMaker.SetPerPixelAlpha(true);
  TForm* other = TForm::Create<TForm>(&application);
  TBitmap picture(2, 2, pf32bit);
  oldMaker.UpdatePart(other->Handle(), picture, TRect{0, 0, 1, 1});
  ASSERT_EQ(older.headlessWindows().LayeredPushes().size(), 1u);
  // Without the indirect function a part is pushed as a full update, with no dirty rectangle.
  EXPECT_FALSE(older.headlessWindows().LayeredPushes()[0].dirty);
  delete other;
}

TEST_F(LayeredWindowTest, WithoutTheSystemFunctionNothingIsPushed) {
  sim::SimMachine bare;
  platform::ScopedMachine installed(bare);
  gs::TPerPixelLayeredWindowMaker orphan;
  orphan.SetPerPixelAlpha(true);
  TForm* other = TForm::Create<TForm>(&application);
  TBitmap picture(2, 2, pf32bit);
  orphan.Update(other->Handle(), picture);
  EXPECT_TRUE(bare.headlessWindows().LayeredPushes().empty());
  // With no function to call nothing is pushed, yet the window is still given the layered style.
  EXPECT_TRUE(bare.headlessWindows().WindowLong(other->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  delete other;
}

}  // namespace

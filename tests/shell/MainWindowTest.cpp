// The main window on the headless window system in the real skin: its start
// look, the tabs and strips with the leave question, the keys, the drag,
// the animation on the simulated clock, and the calls that drive all pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "pages/TestPages.h"
#include "platform/WindowsConstants.h"
#include "shell/DialogFixture.h"
#include "shell/MainWindow.h"
#include "shell/OptimizedMarker.h"

namespace {

// Each test keeps the fixture's shown main form and skin, then builds its own TfrmTunara through
// Make, so `window` stays null until a test calls it.
class MainWindowTest : public DialogTest {
 protected:
  // Creates the window through the application, shows it and runs the paints that showing queued,
  // so the start frame is already loaded and pushed when a test starts checking.
  TfrmTunara& Make() {
    application.CreateForm(window);
    window->Show();
    windows().RunPendingPaints();
    return *window;
  }
  // A settings page on the System tab with an edit pending on its switch.
  TestSwitchPage& PendingSystemPage() {
    // The window takes ownership of the page, and the returned reference stays valid only while
    // SystemPage keeps it. The page is installed before the tab click so that this click is what
    // shows it.
    auto page = std::make_unique<TestSwitchPage>(*window, settings);
    TestSwitchPage& shown = *page;
    window->SystemPage = std::move(page);
    Click(window->SystemTab);
    Click(shown.OnOff->Switch);
    EXPECT_TRUE(shown.HasPendingChanges());
    return shown;
  }
  // Clicks at 8, 8 in the control's own coordinates.
  void Click(TWinControl* control) { windows().ClickMouse(control->Handle(), 8, 8); }
  // The next dialog is answered with `key` as soon as the modal loop turns.
  void AnswerNextDialog(char16_t key) {
    // The click that opens the dialog blocks in its modal loop, so the key must be posted before
    // that click; it is typed when the loop next runs posted work. In these tests Esc declines the
    // leave question and Enter accepts it.
    windows().Post([this, key] { windows().TypeCharacter(key); });
  }
  // Keeps only the animation frames from the skin's load record, in load order, so tests can count
  // frames and check the first and last.
  std::vector<String> FramesLoaded() const {
    std::vector<String> frames;
    for (const String& file : skin::LoadedSkinFiles()) {
      if (file.starts_with(u"ani_final\\")) frames.push_back(file);
    }
    return frames;
  }

  TfrmTunara* window = nullptr;
  TestSettings settings;
};

TEST_F(MainWindowTest, StartsCentredInTheAutoOptimizationLookWithTheFirstStrip) {
  TfrmTunara& w = Make();
  // Centred: left (1280 - 780) / 2 = 250, top (1024 - 620) / 2 = 202, right 250 + 780 = 1030,
  // bottom 202 + 620 = 822.
  EXPECT_EQ(w.BoundsRect(), (platform::Rect{250, 202, 1030, 822})) << "BG.png is 780 x 620 on a 1280 x 1024 screen";
  EXPECT_TRUE(w.AutoOptiTab->Checked());
  // The auto optimisation tab is checked, yet no tab is current; LastMainTab holds it instead.
  EXPECT_EQ(w.CurrentTab, nullptr);
  EXPECT_EQ(w.LastMainTab, w.AutoOptiTab);
  const std::vector<int> lefts{w.AutoOptiTab->Left(), w.BrowserTab->Left(), w.EnvironmentTab->Left(),
                               w.SystemTab->Left(), w.NextButton->Left()};
  // The four tabs stand 160 apart from 10, and Next sits 4 past where a fifth tab would start: 490
  // + 160 + 4 = 654.
  EXPECT_EQ(lefts, (std::vector<int>{10, 170, 330, 490, 654}));
  EXPECT_EQ(w.CloseButton->BoundsRect(), (platform::Rect{736, 14, 766, 44}));
  EXPECT_FALSE(w.PerfToolsTab->Visible());
  EXPECT_FALSE(w.LastButton->Visible());
  EXPECT_EQ(w.LastButton->Left(), 10 + 160 + 4);
  EXPECT_TRUE(machine.headlessWindows().Find(w.Handle())->params.exStyle & WS_EX_TOPMOST) << "set at creation";
  // At start only the first frame is loaded, and it is pushed at the full form width.
  EXPECT_EQ(FramesLoaded(), std::vector<String>{u"ani_final\\lava_2_00000.png"});
  ASSERT_FALSE(windows().LayeredPushes().empty());
  EXPECT_EQ(windows().LayeredPushes().back().width, 780);
}

TEST_F(MainWindowTest, MarkerShowsTheLastFrameAndASmallScreenKeepsTheCornerOnIt) {
  // With the marker set, the start look is the final frame. A 640 x 480 screen is smaller than 780
  // x 620, so centring would give (640 - 780) / 2 = -70, yet the window is expected at 0, 0.
  SetOptimizedMarker(true);
  windows().SetScreenSize(640, 480);
  TfrmTunara& w = Make();
  EXPECT_EQ(FramesLoaded(), std::vector<String>{u"ani_final\\lava_2_00039.png"});
  EXPECT_EQ(w.Left(), 0);
  EXPECT_EQ(w.Top(), 0);
}

TEST_F(MainWindowTest, TabsShowTheirPagesAndAPendingEditAsksBeforeItIsDropped) {
  TfrmTunara& w = Make();
  TestSwitchPage& page = PendingSystemPage();
  EXPECT_TRUE(page.Visible());
  EXPECT_EQ(w.CurrentTab, w.SystemTab);

  // Esc declines the leave question: the click is undone, System stays checked, and the page and
  // its edit stay.
  AnswerNextDialog(u'\x1b');
  Click(w.BrowserTab);
  EXPECT_TRUE(w.SystemTab->Checked());
  EXPECT_FALSE(w.BrowserTab->Checked());
  EXPECT_TRUE(page.Visible());
  EXPECT_TRUE(page.HasPendingChanges()) << "the edit stays when the user keeps the page";

  // Enter accepts: the page is hidden, and Browser becomes both the current tab and the remembered
  // main tab.
  AnswerNextDialog(u'\r');
  Click(w.BrowserTab);
  EXPECT_TRUE(w.BrowserTab->Checked());
  EXPECT_FALSE(w.SystemTab->Checked());
  EXPECT_FALSE(page.Visible());
  EXPECT_EQ(w.CurrentTab, w.BrowserTab);
  EXPECT_EQ(w.LastMainTab, w.BrowserTab);
}

TEST_F(MainWindowTest, NextAndLastSwitchStripsAndADeclinedLeaveKeepsTheStrip) {
  TfrmTunara& w = Make();
  // Next from a first-strip tab shows the second strip with PerfTools checked and hides System.
  // Last then returns to Environment, the tab that was current before.
  Click(w.EnvironmentTab);
  Click(w.NextButton);
  EXPECT_TRUE(w.PerfToolsTab->Visible());
  EXPECT_TRUE(w.PerfToolsTab->Checked());
  EXPECT_FALSE(w.SystemTab->Visible());
  Click(w.LastButton);
  EXPECT_EQ(w.CurrentTab, w.EnvironmentTab);
  EXPECT_TRUE(w.EnvironmentTab->Checked());
  EXPECT_FALSE(w.LastButton->Visible());

  // With an edit pending on System, declining the leave question keeps the whole first strip up
  // and none of the second.
  PendingSystemPage();
  AnswerNextDialog(u'\x1b');
  Click(w.NextButton);
  EXPECT_TRUE(w.SystemTab->Visible()) << "the first strip is back";
  EXPECT_TRUE(w.SystemTab->Checked());
  EXPECT_FALSE(w.PerfToolsTab->Visible());
  EXPECT_FALSE(w.PerfToolsTab->Checked());
  EXPECT_EQ(w.CurrentTab, w.SystemTab);
}

TEST_F(MainWindowTest, CtrlTabWalksTheTabsOfBothStripsAndCtrlShiftTabGoesBack) {
  TfrmTunara& w = Make();
  platform::MouseKeys ctrl;
  ctrl.control = true;
  platform::MouseKeys ctrlShift = ctrl;
  ctrlShift.shift = true;
  windows().SetFocus(w.Handle());
  // Starting from the auto optimisation tab, Ctrl+Tab walks into the second strip's PerfTools and
  // then wraps back to the first tab. Each step also makes the strip that holds the tab visible.
  const std::vector<TabButton*> forward{w.BrowserTab, w.EnvironmentTab, w.SystemTab, w.PerfToolsTab, w.AutoOptiTab};
  for (TabButton* expected : forward) {
    // PressKey reports whether the window handled the key.
    EXPECT_TRUE(windows().PressKey(VK_TAB, ctrl));
    EXPECT_EQ(w.CurrentTab, expected);
    EXPECT_TRUE(expected->Checked());
    EXPECT_TRUE(expected->Visible());
  }
  // From the auto optimisation tab, Ctrl+Shift+Tab wraps backwards to PerfTools.
  EXPECT_TRUE(windows().PressKey(VK_TAB, ctrlShift));
  EXPECT_EQ(w.CurrentTab, w.PerfToolsTab);
  EXPECT_FALSE(windows().PressKey(VK_TAB)) << "a plain Tab is left to the system";
}

TEST_F(MainWindowTest, LeftPressOnTheBackgroundHandsTheMoveToTheSystem) {
  TfrmTunara& w = Make();
  // A right press sends nothing. A left press sends one WM_NCLBUTTONDOWN with HTCAPTION, which has
  // the system treat it as a title-bar press and move the window.
  windows().PressMouse(w.Handle(), platform::MouseButton::Right, 300, 30);
  EXPECT_TRUE(windows().SentMessages().empty());
  windows().PressMouse(w.Handle(), platform::MouseButton::Left, 300, 30);
  ASSERT_EQ(windows().SentMessages().size(), 1u);
  EXPECT_EQ(windows().SentMessages()[0].message, WM_NCLBUTTONDOWN);
  EXPECT_EQ(windows().SentMessages()[0].wParam, HTCAPTION);
}

// Here the fixture's form is the application's main form; the run that
// ends with this button is in the start-up flow tests.
TEST_F(MainWindowTest, CloseButtonClosesTheWindow) {
  TfrmTunara& w = Make();
  Click(w.CloseButton);
  EXPECT_FALSE(w.Visible());
}

TEST_F(MainWindowTest, AnimationPlaysFortyFramesThenPausesOnceAndFinishes) {
  TfrmTunara& w = Make();
  int finished = 0;
  const std::size_t pushesBefore = windows().LayeredPushes().size();
  // The work is empty, so only the timer drives the frames; 45 intervals are more than the 40
  // frames need.
  w.RunAnimatedWork([] {}, [&] { ++finished; });
  windows().AdvanceTime(TfrmTunara::AnimationInterval * 45);
  std::vector<String> frames = FramesLoaded();
  // Frame 00000 was already loaded by Make, so the run's 40 frames, 00000 to 00039, come after it:
  // 41 in all.
  ASSERT_EQ(frames.size(), 41u) << "the start look, then the run";
  EXPECT_EQ(frames[1], u"ani_final\\lava_2_00000.png");
  EXPECT_EQ(frames.back(), u"ani_final\\lava_2_00039.png");
  // At the end, the animation stops its timer, resets the counter to 0, sleeps FinishedPause once
  // and calls the done callback exactly once.
  EXPECT_FALSE(w.tmrAnimate->Enabled());
  EXPECT_EQ(w.AnimationCounter, 0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(machine.simSystem().MillisecondsSlept(), TfrmTunara::FinishedPause);

  // The first frame goes out whole, the others as the frame's square alone;
  // what the window then shows is the whole of the last composition.
  const auto& pushes = windows().LayeredPushes();
  // One push per frame of the run.
  ASSERT_EQ(pushes.size() - pushesBefore, 40u);
  std::vector<std::uint8_t> shown;
  for (std::size_t i = pushesBefore; i < pushes.size(); ++i) {
    const headless::LayeredPush& push = pushes[i];
    if (i == pushesBefore) {
      EXPECT_FALSE(push.dirty);
      shown = push.pixels;
      continue;
    }
    ASSERT_TRUE(push.dirty);
    // Every later push marks the same 290 x 290 square as changed.
    EXPECT_EQ(*push.dirty, (platform::Rect{245, 265, 535, 555})) << "frame " << i - pushesBefore;
    for (int y = push.dirty->top; y < push.dirty->bottom; ++y) {
      // Byte offset of the row's first changed pixel, at 4 bytes per pixel. For y = 265, width 780
      // and left 245 it is (265 * 780 + 245) * 4 = 827780, and each row copies (535 - 245) * 4 =
      // 1160 bytes.
      const std::size_t from = (static_cast<std::size_t>(y) * push.width + push.dirty->left) * 4;
      std::copy_n(push.pixels.begin() + from, (push.dirty->right - push.dirty->left) * 4, shown.begin() + from);
    }
  }
  // Laying each square over the first whole frame must rebuild the last push's full image.
  EXPECT_TRUE(shown == pushes.back().pixels);
}

TEST_F(MainWindowTest, WorkOutlastingTheAnimationFinishesAfterItAndFailedWorkNever) {
  TfrmTunara& w = Make();
  int finished = 0;
  // The work itself runs the clock past the animation's end, yet done is counted only once the
  // work has returned.
  w.RunAnimatedWork([&] { windows().AdvanceTime(TfrmTunara::AnimationInterval * 45); }, [&] { ++finished; });
  EXPECT_EQ(finished, 1) << "after the work returned";

  // The tabs are disabled first so the failing run can be seen to enable them again.
  w.SetTabsEnabled(false);
  // The work's exception reaches the caller after the timer is stopped and the tabs are enabled.
  // The done callback is never called, even after the clock passes the animation's end.
  EXPECT_THROW(w.RunAnimatedWork([] { throw std::runtime_error("disk gone"); }, [&] { ++finished; }),
               std::runtime_error);
  EXPECT_FALSE(w.tmrAnimate->Enabled());
  EXPECT_TRUE(w.SystemTab->Enabled());
  windows().AdvanceTime(TfrmTunara::AnimationInterval * 45);
  EXPECT_EQ(finished, 1);
}

TEST_F(MainWindowTest, AllPagesAreDrivenInOrderAndAnEmptyRootIsRefused) {
  TfrmTunara& w = Make();
  w.SystemPage = std::make_unique<TestSwitchPage>(w, settings);
  // Turned off so the restore below can be seen to turn it back on.
  settings.switchOn = false;
  // An empty root is refused with false; a drive root is accepted.
  EXPECT_FALSE(w.OptimizeAllPagesToRamDisk(u""));
  EXPECT_TRUE(w.OptimizeAllPagesToRamDisk(u"R:\\"));
  w.RestoreAllPageDefaults();
  EXPECT_EQ(settings.applied, 1);
  EXPECT_TRUE(settings.switchOn);
  // The pages come back as Browser, System, Environment, PerfTools, which is not the tabs' order.
  EXPECT_EQ(w.SettingsPages(), (std::vector<TUiBase*>{w.BrowserPage.get(), w.SystemPage.get(),
                                                       w.EnvironmentPage.get(), w.PerfToolsPage.get()}));
}

}  // namespace

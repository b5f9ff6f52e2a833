// The option page framework on a real layered window under Wine, in the
// real skin: a page with every kind of row, driven by real mouse and
// keyboard input through the system's input queue. Each state is captured
// from the screen into pages\ beside this program.
#include <gtest/gtest.h>

#include <memory>

#include "framework/Application.h"
#include "gui/WdgVerticalScrollBar.h"
#include "pages/TestPages.h"
#include "platform/win32/NativeWindows.h"
#include "platform/win32/Win32Machine.h"
#include "wine/ScreenTools.h"

namespace {

using namespace screen;

// One machine for the whole process, installed before any test runs, so the framework's platform
// calls reach the real Win32 implementation.
win32::Win32Machine machine;
platform::ScopedMachine installed{machine};

class PagesWineTest : public ::testing::Test {
 protected:
  // The application is initialized before the form is created, and the cursor is parked at (2, 2)
  // first, so each test starts with the mouse at the same known place.
  PagesWineTest() {
    application.Initialize();
    SetCursorPos(2, 2);
    application.CreateForm(form);
  }
  ~PagesWineTest() override {
    MSG message;
    // Removes any WM_QUIT still queued so it cannot end the message pumping of the next test.
    PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }

  void ShowForm(TUiBase& page) {
    form->Show();
    page.ShowPage(true);
    // Waits up to 5 s for the form to report at least one composition, then pumps 300 ms more so
    // later paints have reached the screen before anything is sampled.
    ASSERT_TRUE(PumpUntil([&] { return form->compositions > 0; }, 5000));
    PumpFor(300);
  }

  // A point of `control`, which may sit on panels, on the screen.
  POINT OnScreen(const TControl& control, int x, int y) const {
    // Adds the offsets of the control and of each parent up to, but not including, the form, then
    // the form's own screen position; x = 6 in a control at Left 4 on a panel at Left 10 becomes
    // form Left + 20.
    for (const TControl* c = &control; c != form; c = c->Parent()) {
      x += c->Left();
      y += c->Top();
    }
    return {form->Left() + x, form->Top() + y};
  }
  POINT Middle(const TControl& control) const { return OnScreen(control, control.Width() / 2, control.Height() / 2); }

  // Pumps until `done` holds (a bounded wait), then saves the form's rectangle.
  template <typename Done>
  bool Settles(Done done, const std::string& name) {
    // A timeout does not skip the capture: the screen is saved either way and the result returned
    // for the caller's expectation.
    bool settled = PumpUntil(done, 3000);
    PumpFor(150);
    SaveScreenshot(CaptureScreen(RECT{form->Left(), form->Top(), form->Left() + form->Width(),
                                      form->Top() + form->Height()}),
                   "pages", name);
    return settled;
  }

  // The colour the screen shows at the middle of a switch tells its look.
  Rgb SwitchLook(gs::GsCheckBox& box, bool checked) const {
    gs::GsButtonAppearance& set = checked ? box.Appearance().Checked() : box.Appearance().Unchecked();
    // Samples the raised image of the checked or unchecked appearance at x = 6, mid-height, the
    // same point the tests read from the screen, so a matching colour means the switch shows that
    // state.
    return LookAt(set.Image(gs::Raised), POINT{6, box.Height() / 2});
  }

  TApplication application;
  TestPageForm* form = nullptr;
  TestSettings settings;
};

TEST_F(PagesWineTest, SwitchesAndTicksAnswerRealClicksAndSpace) {
  settings.rows = {u"C:", u"D:"};
  settings.rowsTicked = {true, false};
  TestSwitchPage page(*form, settings);
  ShowForm(page);
  gs::GsCheckBox& sw = *page.OnOff->Switch;
  EXPECT_TRUE(Settles([&] { return Near(ScreenAt(OnScreen(sw, 6, sw.Height() / 2)), SwitchLook(sw, true)); },
                      "01-switch-page"));

  // Apply follows whether the page differs from the settings: unchecking enables it, and Space on
  // the focused switch, which checks it again, disables it.
  ClickAt(Middle(sw));
  EXPECT_TRUE(Settles([&] { return Near(ScreenAt(OnScreen(sw, 6, sw.Height() / 2)), SwitchLook(sw, false)); },
                      "02-switch-optimized"));
  EXPECT_FALSE(sw.Checked());
  EXPECT_EQ(sw.Caption(), u"Optimized");
  EXPECT_TRUE(page.ApplyButton->Enabled());

  TypeKey(VK_SPACE);
  EXPECT_TRUE(PumpUntil([&] { return sw.Checked(); }, 2000)) << "Space on the focused switch";
  EXPECT_FALSE(page.ApplyButton->Enabled());

  // Ticking the second row, which starts unticked, enables Apply again; clicking Apply must call
  // the settings' apply exactly once and leave Apply disabled.
  ClickAt(Middle(*page.WithList->Rows[1]->CheckBox));
  EXPECT_TRUE(PumpUntil([&] { return page.WithList->Rows[1]->CheckBox->Checked(); }, 2000));
  EXPECT_TRUE(page.ApplyButton->Enabled());
  ClickAt(Middle(*page.ApplyButton));
  EXPECT_TRUE(PumpUntil([&] { return settings.applied == 1; }, 2000));
  EXPECT_TRUE(Settles([&] { return !page.ApplyButton->Enabled(); }, "03-applied"));
}

TEST_F(PagesWineTest, DraggingTheThumbScrollsTheDriveListAndClicksMeetTheRowShown) {
  settings.rows = {u"C:  System", u"D:  Data", u"E:  Games", u"F:  Media", u"G:  Backup", u"H:  Scratch"};
  TestSwitchPage page(*form, settings);
  ShowForm(page);
  TUiOnOffItemWithList& list = *page.WithList;
  ASSERT_TRUE(list.ScrollBar->Visible());
  // The thumb belongs to the widget behind the scroll bar control; the dynamic_cast throws
  // std::bad_cast if that widget is not a vertical scroll bar.
  auto& thumb = dynamic_cast<WdgVerticalScrollBar&>(list.ScrollBar->Widget()).Thumb();
  const int grabY = thumb.Top() + thumb.Height() / 2;
  const int x = list.ScrollBar->Width() / 2;
  // Moves onto the thumb's middle, presses, drags down in 10-pixel steps to 120 pixels below the
  // grab point and releases there, each step its own input event.
  SendMouse(OnScreen(*list.ScrollBar, x, grabY), 0);
  SendMouse(OnScreen(*list.ScrollBar, x, grabY), MOUSEEVENTF_LEFTDOWN);
  for (int step = 10; step <= 120; step += 10) SendMouse(OnScreen(*list.ScrollBar, x, grabY + step), 0);
  SendMouse(OnScreen(*list.ScrollBar, x, grabY + 120), MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(Settles([&] { return list.ScrollBar->Position() == 0; }, "04-list-scrolled"));
  // Every row moves up by the 86-pixel offset: the sixth row's box, laid out at 156, now stands at
  // 70 and its label at 72.
  EXPECT_EQ(list.ScrollOffset, 86);
  EXPECT_EQ(list.Rows[5]->CheckBox->Top(), 156 - 86);
  EXPECT_EQ(list.Rows[5]->Label->Top(), 158 - 86);

  // The last row now stands where the third stood before the scroll.
  ClickAt(OnScreen(*list.ListPanel, 16, 156 - 86 + 8));
  EXPECT_TRUE(PumpUntil([&] { return list.Rows[5]->CheckBox->Checked(); }, 2000));
  EXPECT_FALSE(list.Rows[2]->CheckBox->Checked());
  Settles([] { return true; }, "05-list-row-ticked");
}

TEST_F(PagesWineTest, FolderRowTakesTheDefaultAndTheActionRowRuns) {
  TestFolderPage page(*form, settings);
  ShowForm(page);
  Settles([] { return true; }, "06-folder-page");
  // The default button fills the new-path label and enables Apply; the action button then runs the
  // page's action once.
  ClickAt(Middle(*page.Folder->DefaultButton));
  EXPECT_TRUE(PumpUntil([&] { return !page.Folder->NewPathLabel->Caption().empty(); }, 2000));
  EXPECT_TRUE(page.ApplyButton->Enabled());
  ClickAt(Middle(*page.Action->ActionButton));
  EXPECT_TRUE(PumpUntil([&] { return page.actions == 1; }, 2000));
  Settles([] { return true; }, "07-folder-default");
}

}  // namespace

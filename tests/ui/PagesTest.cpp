// The option page framework on a stand-in main window, with the real skin
// loaded through the image helper's stand-in: the frame's layout, the page
// cycle and its Apply button, the change-folder comparison, the scrolling
// drive list, the repaint hooks and the folder helper.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/FrameworkFixture.h"
#include "pages/TestPages.h"
#include "skin/SkinHelper.h"
#include "ui/pages/PageHelpers.h"

namespace {

// The skin helper is installed before the form is created, so the form and every page load their
// skin pictures through it.
class PagesTest : public FrameworkTest {
 protected:
  PagesTest() {
    skin::InstallSkinHelper(machine);
    application.CreateForm(form);
  }

  // Shows the form with `page` on it, as the main window shows a tab.
  template <typename Page>
  Page& Show(std::unique_ptr<Page>& page) {
    // The fixture member owns the page, so it outlives the call. ShowPage(true) runs after the
    // form is shown and reads the settings into the controls, and the pending paints finish the
    // layout.
    page = std::make_unique<Page>(*form, settings);
    form->Show();
    page->ShowPage(true);
    windows().RunPendingPaints();
    return *page;
  }

  // Clicks at client point (4, 4) of the control's window handle.
  void Click(TWinControl* control) { windows().ClickMouse(control->Handle(), 4, 4); }

  TestPageForm* form = nullptr;
  // Shared by every page a test builds. The tests read the apply count and the ticked flag back
  // from it.
  TestSettings settings;
  std::unique_ptr<TestSwitchPage> switches;
  std::unique_ptr<TestFolderPage> folders;
};

// A page that was built but never shown is hidden along with its frame controls, each placed
// directly on the form. Showing it makes the content panel visible while the frame image stays
// hidden.
TEST_F(PagesTest, FrameStandsAtItsPlacesInTheRealSkinAndStartsHidden) {
  TestSwitchPage page(*form, settings);
  EXPECT_FALSE(page.Visible());
  for (TControl* control : std::initializer_list<TControl*>{page.IconImage, page.DescriptionLabel, page.CommentLabel,
                                                             page.FrameImage, page.ContentPanel, page.ApplyButton}) {
    EXPECT_FALSE(control->Visible());
    EXPECT_EQ(control->Parent(), form);
  }
  EXPECT_EQ(page.MainWindowHandle, form->Handle());
  // Positions are the ones the real skin gives.
  EXPECT_EQ((std::pair{page.IconImage->Left(), page.IconImage->Top()}), (std::pair{29, 105}));
  // inner-BG.png is 734 x 376 at (15, 192); the panel lies inside its border.
  EXPECT_EQ(page.ContentPanel->BoundsRect(), (platform::Rect{17, 194, 17 + 730, 194 + 372}));
  // The panel paints over the form's own background.
  EXPECT_EQ(page.ContentPanel->InputBkgnd(), &form->background);
  EXPECT_EQ(page.ApplyButton->BoundsRect(), (platform::Rect{624, 579, 744, 609}));
  EXPECT_EQ(page.DescriptionLabel->BoundsRect(), (platform::Rect{135, 105, 735, 175}));
  EXPECT_EQ(page.CommentLabel->Font().Color(), 0xDCFF3Bu);

  page.ShowPage(true);
  EXPECT_TRUE(page.ContentPanel->Visible());
  EXPECT_FALSE(page.FrameImage->Visible());
}

TEST_F(PagesTest, MissingPicturesGiveEmptyControlsNeverNegativeSizes) {
  // The skin is looked for beside a program that has none.
  machine.simSystem().SetModulePath(u"D:\\Elsewhere\\Tunara.exe");
  TestPageForm* bare = nullptr;
  application.CreateForm(bare);
  TestSwitchPage page(*bare, settings);
  EXPECT_EQ(page.ContentPanel->Width(), 0);
  EXPECT_EQ(page.ContentPanel->Height(), 0);
  EXPECT_EQ(page.WithList->ListPanel->Width(), 0);
  EXPECT_GE(page.WithList->ScrollBar->Height(), 0);
  page.ShowPage(true);
  bare->Show();
  windows().RunPendingPaints();
  EXPECT_TRUE(windows().IsShown(bare->Handle()));
}

// Apply is enabled only while some row differs from the machine. Toggling a row back to its
// starting state clears the pending change. Hiding a page discards pending edits, and showing it
// reads the settings again. After Apply, the settings are applied once and read back, so nothing
// stays pending.
TEST_F(PagesTest, ApplyIsEnabledExactlyWhileAnEditIsPendingAndShowingDropsEdits) {
  // Rows are set before Show so the list row is built with two drive rows.
  settings.rows = {u"C:", u"D:"};
  TestSwitchPage& page = Show(switches);
  EXPECT_FALSE(page.ApplyButton->Enabled());
  EXPECT_EQ(page.OnOff->Switch->Caption(), u"Optimize");

  Click(page.OnOff->Switch);
  EXPECT_EQ(page.OnOff->Switch->Caption(), u"Optimized");
  EXPECT_TRUE(page.HasPendingChanges());
  EXPECT_TRUE(page.ApplyButton->Enabled());
  Click(page.OnOff->Switch);
  EXPECT_FALSE(page.ApplyButton->Enabled()) << "toggled back";

  Click(page.WithList->Rows[1]->CheckBox);
  EXPECT_TRUE(page.ApplyButton->Enabled()) << "a ticked drive row";
  page.ShowPage(false);
  EXPECT_FALSE(page.HasPendingChanges()) << "a hidden page has nothing pending";
  page.ShowPage(true);
  EXPECT_FALSE(page.WithList->Rows[1]->CheckBox->Checked()) << "showing reads the machine again";
  EXPECT_FALSE(page.ApplyButton->Enabled());

  Click(page.Tick->CheckBox);
  Click(page.ApplyButton);
  EXPECT_EQ(settings.applied, 1);
  EXPECT_TRUE(settings.ticked);
  EXPECT_FALSE(page.ApplyButton->Enabled()) << "applied settings are read back";
}

// The click turns the switch off its checked start, and one space turns it back on, so nothing is
// pending. The tick box is clicked on and then toggled twice by spaces, ending ticked and pending.
TEST_F(PagesTest, SpaceTogglesTheFocusedSwitchAndTickBox) {
  TestSwitchPage& page = Show(switches);
  Click(page.OnOff->Switch);
  windows().TypeCharacter(u' ');
  EXPECT_TRUE(page.OnOff->Switch->Checked());
  EXPECT_FALSE(page.ApplyButton->Enabled());
  Click(page.Tick->CheckBox);
  windows().TypeCharacter(u' ');
  windows().TypeCharacter(u' ');
  EXPECT_TRUE(page.Tick->CheckBox->Checked());
  EXPECT_TRUE(page.ApplyButton->Enabled());
}

// Checked is the Windows-default look, with text colour 0x0000FF in all three states. Unchecked is
// the optimized look, colour 0 in bold. Only the raised checked image is loaded; the sunken one is
// empty.
TEST_F(PagesTest, SwitchShowsTheWindowsDefaultCheckedInRedAndTheOptimizedLookInBlackBold) {
  TestSwitchPage& page = Show(switches);
  gs::GsCheckBox& box = *page.OnOff->Switch;
  EXPECT_EQ(box.BoundsRect(), (platform::Rect{18, 69, 118, 97})) << "on.off is 100 x 28 at (x - 2, y + 29)";
  // The default button sits 112 to the right of the row's x of 20.
  EXPECT_EQ(page.OnOff->DefaultButton->Left(), 20 + 112);
  EXPECT_EQ(page.OnOff->DefaultButton->Hint(), u"Default");
  for (gs::GsVisualState state : {gs::Raised, gs::Hovered, gs::Sunken}) {
    EXPECT_EQ(box.TextEffect().Checked().Style(state).Font().Color(), 0x0000FFu);
    EXPECT_EQ(box.TextEffect().Unchecked().Style(state).Font().Color(), 0u);
    EXPECT_EQ(box.TextEffect().Unchecked().Style(state).Font().Style(), fsBold);
  }
  EXPECT_FALSE(box.Appearance().Checked().Image(gs::Raised).Empty());
  EXPECT_TRUE(box.Appearance().Checked().Image(gs::Sunken).Empty());
}

// IsChanged treats an empty new path as no change. Otherwise it compares the trimmed new path plus
// Suffix with the trimmed current path. Example: "R:\Cache " trims to R:\Cache and gains the
// suffix, which matches the current path, so there is no change. A new path of spaces only is not
// empty and counts as changed.
TEST_F(PagesTest, ChangeFolderRowComparesTrimmedPathsWithTheSuffix) {
  TestFolderPage& page = Show(folders);
  TUiChangeDir& row = *page.Folder;
  EXPECT_EQ(row.CurrentLabel->Caption(), u"Current: C:\\Windows\\Temp");
  struct Case {
    const char16_t* current;
    const char16_t* newPath;
    const char16_t* suffix;
    bool changed;
  } cases[] = {
      {u"C:\\Windows\\Temp", u"", u"", false},
      {u"C:\\Windows\\Temp", u"C:\\Windows\\Temp", u"", false},
      {u"C:\\Windows\\Temp  ", u"  C:\\Windows\\Temp\t", u"", false},
      {u"C:\\Windows\\Temp", u"D:\\Temp", u"", true},
      {u"C:\\Windows\\Temp", u"   ", u"", true},
      {u"R:\\Cache\\Temporary Internet Files", u"R:\\Cache ", u"\\Temporary Internet Files", false},
      {u"R:\\Cache", u"R:\\Cache", u"\\Temporary Internet Files", true},
  };
  for (const Case& c : cases) {
    row.SetCurrentPath(c.current);
    row.NewPathLabel->SetCaption(c.newPath);
    row.Suffix = c.suffix;
    EXPECT_EQ(row.IsChanged(), c.changed) << "'" << testing::PrintToString(String(c.newPath)) << "'";
  }

  // The current path is set to D:\Temp so the default differs from it. UpdateApplyButton disables
  // Apply first, so enabling it afterwards can only come from the Default click notifying the
  // owner page.
  row.Suffix.clear();
  row.SetCurrentPath(u"D:\\Temp");
  row.NewPathLabel->SetCaption(u"");
  page.UpdateApplyButton();
  Click(row.DefaultButton);
  EXPECT_EQ(row.NewPathLabel->Caption(), u"%SystemRoot%\\TEMP");
  EXPECT_TRUE(page.ApplyButton->Enabled()) << "Default reaches the owner page's Apply";

  // Disabling the row disables its button but leaves the description label enabled.
  row.SetEnabled(false);
  EXPECT_FALSE(row.ChangeToButton->Enabled());
  EXPECT_TRUE(row.DescriptionLabel->Enabled());
}

// The action row's button and icon stand at their skin places, and a click runs the page's action
// exactly once.
TEST_F(PagesTest, ButtonRowPlacesItsActionAndRunsIt) {
  TestFolderPage& page = Show(folders);
  EXPECT_EQ(page.Action->ActionButton->BoundsRect(), (platform::Rect{524, 204, 644, 234}));
  EXPECT_EQ(page.Action->ActionButton->Caption(), u"Proceed");
  ASSERT_NE(page.Action->IconImage, nullptr);
  EXPECT_EQ(page.Action->IconImage->Top(), 136);
  Click(page.Action->ActionButton);
  EXPECT_EQ(page.actions, 1);
}

// The list of the with-list row: its rows, its scroll range and scrolling.
class DriveListTest : public PagesTest {
 protected:
  // The rows are stored in the settings before Show, so the list is built with them.
  TUiOnOffItemWithList& List(std::vector<String> rows) {
    settings.rows = std::move(rows);
    return *Show(switches).WithList;
  }
  // Collects the tops of either the labels or the checkboxes, in row order.
  static std::vector<int> Tops(const TUiOnOffItemWithList& list, bool labels) {
    std::vector<int> tops;
    for (const auto& row : list.Rows) tops.push_back(labels ? row->Label->Top() : row->CheckBox->Top());
    return tops;
  }
};

// Rows are 30 apart, with boxes from 6 and labels 2 lower. The 3 rows end within the 100-high
// panel, so the bar stays hidden. Labels start 16 + 5 right of the box's left of 8. The extra
// check sits 11 below the panel's bottom.
TEST_F(DriveListTest, ThreeRowsFitAndHideTheBar) {
  TUiOnOffItemWithList& list = List({u"C:", u"D:", u"E:"});
  EXPECT_EQ(list.ListPanel->Height(), 100);
  EXPECT_EQ(Tops(list, false), (std::vector<int>{6, 36, 66}));
  EXPECT_EQ(Tops(list, true), (std::vector<int>{8, 38, 68}));
  EXPECT_EQ(list.Rows[0]->CheckBox->Left(), 8);
  EXPECT_EQ(list.Rows[0]->Label->Left(), 8 + 16 + 5);
  EXPECT_FALSE(list.ScrollBar->Visible());
  EXPECT_EQ(list.ScrollOffset, 0);
  EXPECT_EQ(list.ExtraCheck->CheckBox->Top(), list.ListPanel->Top() + 100 + 11);
}

// Six rows end at 156 + 30 = 186, which overflows the 100 panel by 86. The bar's position runs
// upward: offset = (Max - Position) * ScrollStep, so position 46 shows the top and position 0
// gives offset 86.
TEST_F(DriveListTest, SixRowsScrollTogetherWithTheirBoxesAndClicksLandOnTheRowShown) {
  TUiOnOffItemWithList& list = List({u"C:", u"D:", u"E:", u"F:", u"G:", u"H:"});
  ASSERT_TRUE(list.ScrollBar->Visible());
  EXPECT_EQ(list.ScrollBar->Max(), 46);
  EXPECT_EQ(list.ScrollBar->Position(), 46);
  EXPECT_FLOAT_EQ(list.ScrollStep, 86.0f / 46.0f);

  list.ScrollBar->SetPosition(0);
  EXPECT_EQ(list.ScrollOffset, 86);
  EXPECT_EQ(Tops(list, false), (std::vector<int>{6 - 86, 36 - 86, 66 - 86, 96 - 86, 126 - 86, 156 - 86}));
  EXPECT_EQ(Tops(list, true), (std::vector<int>{8 - 86, 38 - 86, 68 - 86, 98 - 86, 128 - 86, 158 - 86}));

  // The box a click at the panel's (12, 74) meets is the last row's, whose
  // label stands beside it.
  auto under = std::find_if(list.Rows.begin(), list.Rows.end(), [](const auto& row) {
    // With offset 86, the last box's top is 156 - 86 = 70, so the click point at y 74 falls inside
    // it.
    platform::Rect box = row->CheckBox->BoundsRect();
    return box.left <= 12 && 12 < box.right && box.top <= 74 && 74 < box.bottom;
  });
  ASSERT_NE(under, list.Rows.end());
  EXPECT_EQ(under - list.Rows.begin(), 5);
  Click((*under)->CheckBox);
  EXPECT_TRUE(list.Rows[5]->CheckBox->Checked());

  // (46 - 23) * 86 / 46 = 43.
  list.ScrollBar->SetPosition(23);
  EXPECT_EQ(list.ScrollOffset, 43);
  EXPECT_EQ(list.Rows[0]->CheckBox->Top(), 6 - 43);
  EXPECT_EQ(list.Rows[0]->Label->Top(), 8 - 43);
}

TEST_F(DriveListTest, DraggingTheThumbScrollsTheRows) {
  TUiOnOffItemWithList& list = List({u"C:", u"D:", u"E:", u"F:", u"G:", u"H:"});
  HWnd bar = list.ScrollBar->Handle();
  const int x = list.ScrollBar->Width() / 2;
  // Dragging the thumb from y 20 to y 200 on the bar's midline carries it to position 0, the fully
  // scrolled state.
  windows().PressMouse(bar, platform::MouseButton::Left, x, 20);
  windows().MoveMouse(bar, x, 200);
  windows().ReleaseMouse(bar, platform::MouseButton::Left, x, 200);
  EXPECT_EQ(list.ScrollBar->Position(), 0);
  EXPECT_EQ(list.Rows[5]->CheckBox->Top(), 156 - 86);
  EXPECT_EQ(list.Rows[5]->Label->Top(), 158 - 86);
}

TEST_F(DriveListTest, NewRowsStartAtTheTopAndAListThatBarelyOverflowsStillScrolls) {
  TUiOnOffItemWithList& list = List({u"C:", u"D:", u"E:", u"F:", u"G:", u"H:"});
  list.ScrollBar->SetPosition(0);
  // SetRows resets the offset and step to zero and lays the new rows out from the top.
  list.SetRows({u"C:", u"D:"});
  EXPECT_EQ(list.ScrollOffset, 0);
  EXPECT_EQ(list.ScrollStep, 0);
  EXPECT_EQ(Tops(list, false), (std::vector<int>{6, 36}));

  // Content one pixel taller than the 100 panel still shows the bar, with Max 1 and step 1 / 1 =
  // 1.0.
  list.UpdateScrollRange(100 + 1);
  EXPECT_TRUE(list.ScrollBar->Visible());
  EXPECT_EQ(list.ScrollBar->Max(), 1);
  EXPECT_FLOAT_EQ(list.ScrollStep, 1.0f);
}

TEST_F(DriveListTest, DisablingTheListDisablesItsRowsAndItsBar) {
  TUiOnOffItemWithList& list = List({u"C:", u"D:", u"E:", u"F:", u"G:", u"H:"});
  // Disabling the list reaches the panel, the bar and each row's box and label.
  list.SetListEnabled(false);
  EXPECT_FALSE(list.ListPanel->Enabled());
  EXPECT_FALSE(list.ScrollBar->Enabled());
  EXPECT_FALSE(list.Rows[3]->CheckBox->Enabled());
  EXPECT_FALSE(list.Rows[3]->Label->Enabled());
}

TEST_F(DriveListTest, RowsOfEveryListRepaintTheHostWindow) {
  TUiOnOffItemWithList& list = List({u"C:"});
  // The rows are replaced after the first build. Invalidating one of the new boxes must still make
  // the host form recompose.
  list.SetRows({u"D:", u"E:"});
  const int before = form->compositions;
  list.Rows[1]->CheckBox->Invalidate();
  windows().RunPendingPaints();
  EXPECT_GT(form->compositions, before);
}

TEST(ForceFolder, CreatesMissingFoldersTopDownAndLeavesRootsAlone) {
  sim::SimMachine machine;
  // Makes this local machine the one platform calls use until the end of the scope.
  platform::ScopedMachine installed{machine};
  machine.storage().AddVolume(u'R', {});
  // Each missing level is created from the root down, and the trailing backslash is accepted.
  // Existing parents are reused, a bare root creates nothing, and a path on a volume that does not
  // exist creates nothing.
  ForceFolder(u"R:\\A\\B\\C\\");
  for (const char16_t* folder : {u"R:\\A", u"R:\\A\\B", u"R:\\A\\B\\C"}) {
    EXPECT_TRUE(machine.simFileSystem().Exists(folder)) << testing::PrintToString(String(folder));
  }
  ForceFolder(u"R:\\A\\B\\D");
  EXPECT_TRUE(machine.simFileSystem().Exists(u"R:\\A\\B\\D")) << "over folders that exist";
  ForceFolder(u"R:\\");
  ForceFolder(u"Q:\\Missing\\Drive");
  EXPECT_FALSE(machine.simFileSystem().Exists(u"Q:\\Missing"));
}

}  // namespace

// The Environment page in the real main window and skin on the simulated
// machine: the stored TEMP and TMP shown as they are, a new folder for one
// of them, the defaults, the folder picker on the current folder, and
// Auto Optimization leaving both alone.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "platform/WindowsConstants.h"
#include "shell/DialogFixture.h"
#include "shell/MainWindow.h"
#include "shell/OptimizationTarget.h"
#include "shell/OptimizedMarker.h"
#include "shell/SysSummary.h"
#include "ui/pages/UiEnvironmentVariables.h"

namespace {

// Key under HKEY_LOCAL_MACHINE where the fixture seeds TEMP and TMP, and where Stored reads them
// back after the page writes.
const String Environment = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
// The folder the simulated shell's browser returns in the change test, and the text expected
// afterwards in TEMP and in the summary row's status.
const String RamDiskTemp = u"R:\\ZtRamdiskRamdisk\\Opti\\Temp";

class EnvironmentPageTest : public DialogTest {
 protected:
  // Both variables are seeded as REG_EXPAND_SZ before any form exists, so the main window's page
  // reads them when it is built. TEMP holds an unexpanded %SystemRoot% reference and TMP a plain
  // folder, so the tests cover one value of each kind.
  EnvironmentPageTest() {
    registry().PutString(HKEY_LOCAL_MACHINE, Environment, u"TEMP", u"%SystemRoot%\\TEMP", REG_EXPAND_SZ);
    registry().PutString(HKEY_LOCAL_MACHINE, Environment, u"TMP", u"D:\\Scratch", REG_EXPAND_SZ);
    application.CreateForm(frmSysSummary);
    application.CreateForm(window);
    window->Show();
    windows().RunPendingPaints();
  }
  // frmSysSummary was filled by CreateForm in the constructor and is cleared here so no pointer to
  // this test's form outlives the test.
  ~EnvironmentPageTest() override { frmSysSummary = nullptr; }

  sim::SimRegistry& registry() { return machine.simRegistry(); }
  // Each call clicks the Environment tab so the page becomes the visible one, then casts the
  // window's page pointer to the environment page type it must hold.
  TUiEnvironmentVariables& Shown() {
    Click(window->EnvironmentTab);
    return static_cast<TUiEnvironmentVariables&>(*window->EnvironmentPage);
  }
  // Clicks at client point (8, 8) of the control's own window handle.
  void Click(TWinControl* control) { windows().ClickMouse(control->Handle(), 8, 8); }
  // The stored text and its type.
  std::optional<std::pair<String, std::uint32_t>> Stored(const String& name) {
    // The raw bytes are read as UTF-16: the byte count halved is the character count, so 10 bytes
    // give 5 characters. Trailing NULs stored with the string are then dropped, so tests compare
    // bare text. A missing value gives nullopt.
    auto value = registry().FindValue(HKEY_LOCAL_MACHINE, Environment, name);
    if (!value) return std::nullopt;
    String text(value->data.size() / 2, u'\0');
    std::memcpy(text.data(), value->data.data(), text.size() * 2);
    while (!text.empty() && text.back() == u'\0') text.pop_back();
    return std::pair{text, value->type};
  }
  // Each key is posted to run later, while a modal dialog pumps messages, so the keys answer
  // successive dialogs in the order given.
  void AnswerDialogs(std::initializer_list<char16_t> keys) {
    for (char16_t key : keys) windows().Post([this, key] { windows().TypeCharacter(key); });
  }

  TfrmTunara* window = nullptr;
};

// Current labels show the stored text unexpanded after a "Current: " prefix, and only the TMP row
// has an icon. Apply starts disabled because nothing is pending.
TEST_F(EnvironmentPageTest, ShowsBothVariablesAsStoredUnderItsTab) {
  TUiEnvironmentVariables& page = Shown();
  EXPECT_TRUE(page.Visible());
  EXPECT_FALSE(window->SystemPage->Visible());
  EXPECT_EQ(page.TempItem->CurrentLabel->Caption(), u"Current: %SystemRoot%\\TEMP");
  EXPECT_EQ(page.TmpItem->CurrentLabel->Caption(), u"Current: D:\\Scratch");
  EXPECT_EQ(page.TempItem->NameLabel->Caption(), u"Temp");
  EXPECT_EQ((std::pair{page.TmpItem->NameLabel->Left(), page.TmpItem->NameLabel->Top()}), (std::pair{43, 149}));
  EXPECT_EQ(page.TempItem->IconImage, nullptr);
  EXPECT_NE(page.TmpItem->IconImage, nullptr);
  EXPECT_FALSE(page.ApplyButton->Enabled());
}

TEST_F(EnvironmentPageTest, ANewFolderForTempWritesOnlyTempAsExpandableText) {
  // The optimized marker is set first so the test can see that a manual Apply clears it. Summary
  // rows are begun so the change is reported as exactly one row.
  SetOptimizedMarker(true);
  BeginSummaryRows();
  // Queues the folder the next browse returns, before the click that opens the browser.
  machine.simShell().ChooseInBrowser(RamDiskTemp);
  TUiEnvironmentVariables& page = Shown();
  Click(page.TempItem->ChangeToButton);
  EXPECT_EQ(page.TempItem->NewPathLabel->Caption(), RamDiskTemp);
  EXPECT_TRUE(page.ApplyButton->Enabled());

  // Enter accepts the first dialog Apply raises and Escape dismisses the second.
  AnswerDialogs({u'\r', u'\x1b'});
  Click(page.ApplyButton);

  // Only TEMP gets the new text, written as REG_EXPAND_SZ, and TMP keeps its seeded text and type.
  EXPECT_EQ(Stored(u"TEMP"), (std::pair{RamDiskTemp, std::uint32_t{REG_EXPAND_SZ}}));
  EXPECT_EQ(Stored(u"TMP"), (std::pair{String(u"D:\\Scratch"), std::uint32_t{REG_EXPAND_SZ}}));
  // After Apply the row's current path is the new folder and its pending label is empty, so Apply
  // is disabled again.
  EXPECT_EQ(page.TempItem->GetCurrentPath(), RamDiskTemp);
  EXPECT_EQ(page.TempItem->NewPathLabel->Caption(), u"");
  EXPECT_FALSE(page.ApplyButton->Enabled());
  EXPECT_FALSE(IsOptimizedMarkerSet());
  ASSERT_EQ(frmSysSummary->RowCount(), 1);
  EXPECT_EQ(frmSysSummary->Rows[0]->FunctionLabel->Caption(), u"System Temp");
  EXPECT_EQ(frmSysSummary->Rows[0]->StatusLabel->Caption(), RamDiskTemp);
}

TEST_F(EnvironmentPageTest, DefaultsWriteTheWindowsValueIntoBothAndOptimizingChangesNothing) {
  // TEMP is rewritten as plain REG_SZ so the test can see that Auto Optimization keeps even the
  // type untouched.
  registry().PutString(HKEY_LOCAL_MACHINE, Environment, u"TEMP", RamDiskTemp, REG_SZ);
  TUiEnvironmentVariables& page = Shown();
  page.OptimizeToRamDisk(u"R:\\");
  EXPECT_EQ(Stored(u"TEMP"), (std::pair{RamDiskTemp, std::uint32_t{REG_SZ}}));
  EXPECT_EQ(Stored(u"TMP"), (std::pair{String(u"D:\\Scratch"), std::uint32_t{REG_EXPAND_SZ}}));

  // Default only fills the pending label with the Windows value. RestoreDefaults then writes that
  // value into both variables, not just the pending row, and refreshes the current label.
  Click(page.TmpItem->DefaultButton);
  EXPECT_EQ(page.TmpItem->NewPathLabel->Caption(), u"%SystemRoot%\\TEMP");
  EXPECT_TRUE(page.ApplyButton->Enabled());
  page.RestoreDefaults();
  for (const char16_t* name : {u"TEMP", u"TMP"}) {
    EXPECT_EQ(Stored(name), (std::pair{String(u"%SystemRoot%\\TEMP"), std::uint32_t{REG_EXPAND_SZ}}));
  }
  EXPECT_EQ(page.TmpItem->CurrentLabel->Caption(), u"Current: %SystemRoot%\\TEMP");
  EXPECT_FALSE(page.ApplyButton->Enabled());
}

TEST_F(EnvironmentPageTest, ThePickerStartsOnTheExpandedFolderAndPickingItIsNoChange) {
  TUiEnvironmentVariables& page = Shown();
  // A pending folder is set first to show that opening the browser drops it.
  page.TempItem->NewPathLabel->SetCaption(u"D:\\Other");
  // The folder as the shell names it, in its own letter case.
  machine.simShell().ChooseInBrowser(u"C:\\Windows\\Temp");
  Click(page.TempItem->ChangeToButton);
  // One browse is opened, starting on %SystemRoot%\TEMP expanded, with TEMP in the case it was
  // stored in. Picking C:\Windows\Temp, which differs only in case, counts as no change: nothing
  // pending, current path unchanged, Apply disabled.
  ASSERT_EQ(machine.simShell().Browses().size(), 1u);
  EXPECT_EQ(machine.simShell().Browses()[0].initialFolder, u"C:\\Windows\\TEMP");
  EXPECT_EQ(page.TempItem->NewPathLabel->Caption(), u"") << "the pending folder is dropped";
  EXPECT_EQ(page.TempItem->GetCurrentPath(), u"%SystemRoot%\\TEMP");
  EXPECT_FALSE(page.ApplyButton->Enabled());

  // A cancelled browse for TMP also leaves nothing pending, and neither browse writes TEMP.
  machine.simShell().CancelBrowser();
  Click(page.TmpItem->ChangeToButton);
  EXPECT_EQ(page.TmpItem->NewPathLabel->Caption(), u"");
  EXPECT_EQ(Stored(u"TEMP"), (std::pair{String(u"%SystemRoot%\\TEMP"), std::uint32_t{REG_EXPAND_SZ}}));
}

TEST_F(EnvironmentPageTest, WithoutWriteAccessNoFolderShowsAndApplyWritesNothing) {
  // With only KEY_READ on the key, the current label is left fully empty, without even its prefix,
  // and applying a pending folder writes nothing.
  registry().RestrictAccess(HKEY_LOCAL_MACHINE, Environment, KEY_READ);
  TUiEnvironmentVariables& page = Shown();
  EXPECT_EQ(page.TempItem->CurrentLabel->Caption(), u"");
  page.TempItem->NewPathLabel->SetCaption(RamDiskTemp);
  page.ApplyEnvironmentSettings();
  EXPECT_EQ(Stored(u"TEMP"), (std::pair{String(u"%SystemRoot%\\TEMP"), std::uint32_t{REG_EXPAND_SZ}}));
}

}  // namespace

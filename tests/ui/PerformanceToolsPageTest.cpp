// The Performance Tools page on the stand-in main window, in the real skin,
// on the simulated machine's power plans: the V/O Dizozar switch read,
// written, restored and disabled without the power functions, and the two
// guide dialogs with their pictures and links.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/WindowsConstants.h"
#include "skin/SkinHelper.h"
#include "ui/SettingsPageFixture.h"
#include "ui/pages/UiPerformanceTools.h"

namespace {

using sim::SimPowerPlans;

// The settings subgroup and the settings the page uses. First and Second are written together with
// Booster.
constexpr Guid Processor = {0x54533251, 0x82BE, 0x4824, {0x96, 0xC1, 0x47, 0xB6, 0x0B, 0x74, 0x0D, 0x00}};
constexpr Guid Booster = {0x6C2993B0, 0x8F48, 0x481F, {0xBC, 0xC6, 0x00, 0xDD, 0x27, 0x42, 0xAA, 0x06}};
constexpr Guid First = {0x7B224883, 0xB3CC, 0x4D79, {0x81, 0x9F, 0x83, 0x74, 0x15, 0x2C, 0xBE, 0x7C}};
constexpr Guid Second = {0x4B92D758, 0x5A24, 0x4851, {0xA4, 0x70, 0x81, 0x5D, 0x78, 0xAE, 0xE1, 0x19}};
// The plan the page writes into; the constructor adds it to the simulated plans.
constexpr Guid Written = {0x68A1E95E, 0x13EA, 0x41E1, {0x80, 0x11, 0x0C, 0x49, 0x6C, 0xA4, 0x90, 0xB0}};
// The folder the power manager is given; the test that removes an export finds Powrprof.dll here.
const String SystemFolder = u"C:\\Windows\\system32";

class PerformanceToolsPageTest : public SettingsPageTest {
 protected:
  PerformanceToolsPageTest() {
    // An R volume labelled RamDisk, for the OptimizeToRamDisk calls.
    machine.storage().AddVolume(u'R', {u"RamDisk"});
    plans().AddPlan(Written);
    // Every plan with the booster at the Windows default and companions off
    // their defaults (value, default).
    for (const Guid& plan : {SimPowerPlans::Balanced, SimPowerPlans::HighPerformance, SimPowerPlans::PowerSaver,
                             Written}) {
      plans().AddSetting(plan, Processor, Booster, 1, 1);
      // Each plan's companion defaults differ by Data2 % 10, so the restore test can tell each
      // plan's own default was used. The values 7 and 8 are off every default.
      plans().AddSetting(plan, Processor, First, 7, 20 + plan.Data2 % 10);
      plans().AddSetting(plan, Processor, Second, 8, 30 + plan.Data2 % 10);
    }
  }

  SimPowerPlans& plans() { return machine.simPowerPlans(); }
  // Dereferences the AC value directly, so the setting must exist in that plan.
  std::uint32_t Value(const Guid& plan, const Guid& setting) { return *plans().AcValue(plan, Processor, setting); }

  TUiPerformanceTools& Show() {
    // Builds a new page each call, replacing any earlier one. The page reads the active plan when
    // ShowPage runs.
    page = std::make_unique<TUiPerformanceTools>(*form, *power);
    page->ShowPage(true);
    windows().RunPendingPaints();
    return *page;
  }

  // Created with the fixture. A test may replace it before Show to change which power functions
  // load.
  std::unique_ptr<rude::VistaPowerManage> power =
      std::make_unique<rude::VistaPowerManage>(machine.modules(), SystemFolder);
  std::unique_ptr<TUiPerformanceTools> page;
};

TEST_F(PerformanceToolsPageTest, TheSwitchShowsTheActivePlanAndAFailedReadAsTheWindowsDefault) {
  struct Case {
    const char* what;
    std::optional<std::uint32_t> activeValue;
    bool checked;
  };
  // A booster of 0 shows the switch unchecked as "Optimized". A value of 1, or no setting in the
  // active plan, shows the checked Windows default.
  for (const Case& c : {Case{"booster on", 0, false}, Case{"Windows default", 1, true},
                        Case{"setting missing in the active plan", std::nullopt, true}}) {
    const Guid active = {0x11111111, static_cast<std::uint16_t>(c.checked), 0, {}};
    plans().AddPlan(active);
    if (c.activeValue) plans().AddSetting(active, Processor, Booster, *c.activeValue, 1);
    // The case's plan is made active before Show, so the page reads it.
    power->PowerSetActiveScheme(HKey::Null, active);
    TUiPerformanceTools& p = Show();
    EXPECT_EQ(p.IoBoosterItem->Switch->Checked(), c.checked) << c.what;
    EXPECT_EQ(p.IoBoosterItem->Switch->Caption(), c.checked ? u"Optimize" : u"Optimized") << c.what;
    EXPECT_FALSE(p.ApplyButton->Enabled());
  }
}

TEST_F(PerformanceToolsPageTest, ApplyAsksTwiceWritesTheBoosterIntoItsPlanAndReactivatesTheActiveOne) {
  TUiPerformanceTools& p = Show();
  EXPECT_EQ(p.IoBoosterItem->NameLabel->Caption(), u"V/O Dizozar");
  EXPECT_EQ(p.IoBoosterItem->NameLabel->Top(), 33);
  EXPECT_EQ(p.IoBoosterItem->DescriptionLabel->Width(), 500);
  Click(p.IoBoosterItem->Switch);
  EXPECT_EQ(p.IoBoosterItem->Switch->Caption(), u"Optimized");
  ASSERT_TRUE(p.ApplyButton->Enabled());

  // Answers are used by the dialogs in order. A single Escape refuses the first question, and
  // nothing is written.
  answers = {Esc};
  Click(p.ApplyButton);
  EXPECT_EQ(Value(Written, Booster), 1u) << "refused: nothing written";

  // Accepting writes booster 0 and both companions 100 into Written only. It then activates the
  // active plan once more, so Balanced stays active, and every allocation is freed. The switch
  // reads back Balanced's booster of 1 and shows checked again.
  answers = {Enter, Esc};
  const int activations = plans().Activations();
  Click(p.ApplyButton);
  EXPECT_EQ(Value(Written, Booster), 0u);
  EXPECT_EQ(Value(Written, First), 100u);
  EXPECT_EQ(Value(Written, Second), 100u);
  EXPECT_EQ(Value(SimPowerPlans::Balanced, Booster), 1u) << "only the fixed plan is written";
  EXPECT_EQ(plans().Activations(), activations + 1);
  EXPECT_EQ(plans().ActivePlan(), SimPowerPlans::Balanced);
  EXPECT_EQ(plans().UnfreedAllocations(), 0);
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[1].message,
            u"New settings will take effect after you restart your computer. Apply these settings and restart now?");
  EXPECT_EQ(dialogs[2].message, u"Restart your computer now to apply settings?");
  EXPECT_FALSE(p.ApplyButton->Enabled());
  EXPECT_TRUE(p.IoBoosterItem->Switch->Checked()) << "read back from the active plan, as the tool always has";
}

TEST_F(PerformanceToolsPageTest, DefaultsResetTheBoosterAndEveryPlansCompanionsFromTheirOwnDefaults) {
  TUiPerformanceTools& p = Show();
  // OptimizeToRamDisk writes the optimized values, reports one summary row and creates the Temp
  // folder on R. RestoreDefaults puts booster 1 back and each plan's companions to that plan's own
  // default, without asking anything.
  StartSummary();
  p.OptimizeToRamDisk(u"R:\\");
  EXPECT_EQ(SummaryRows(), std::vector<String>{u"V/O Dizozar: Optimized"});
  EXPECT_TRUE(machine.simFileSystem().Exists(u"R:\\ZtRamdiskRamdisk\\Opti\\Temp"));
  EXPECT_EQ(Value(Written, Booster), 0u);
  EXPECT_EQ(Value(Written, First), 100u);

  p.RestoreDefaults();
  EXPECT_EQ(Value(Written, Booster), 1u);
  for (const Guid& plan : {SimPowerPlans::Balanced, SimPowerPlans::HighPerformance, SimPowerPlans::PowerSaver,
                           Written}) {
    EXPECT_EQ(Value(plan, First), 20u + plan.Data2 % 10) << std::hex << plan.Data1;
    EXPECT_EQ(Value(plan, Second), 30u + plan.Data2 % 10) << std::hex << plan.Data1;
  }
  EXPECT_TRUE(dialogs.empty()) << "no question";
}

TEST_F(PerformanceToolsPageTest, WithoutThePowerFunctionsTheRowIsDisabledAndNothingIsWritten) {
  // With one export removed, the manager rebuilt before Show is not loaded. The row is disabled
  // and shows the Windows default, and optimizing or restoring writes, activates and reports
  // nothing.
  machine.simModules().RemoveExport(SystemFolder + u"\\Powrprof.dll", "PowerReadACDefaultIndex");
  power = std::make_unique<rude::VistaPowerManage>(machine.modules(), SystemFolder);
  ASSERT_FALSE(power->IsLoaded());
  TUiPerformanceTools& p = Show();
  StartSummary();
  for (TControl* control : std::initializer_list<TControl*>{p.IoBoosterItem->NameLabel, p.IoBoosterItem->Switch,
                                                             p.IoBoosterItem->DefaultButton,
                                                             p.IoBoosterItem->DescriptionLabel}) {
    EXPECT_FALSE(control->Enabled());
  }
  EXPECT_TRUE(p.IoBoosterItem->Switch->Checked()) << "the Windows default, never Optimized";
  p.OptimizeToRamDisk(u"R:\\");
  p.RestoreDefaults();
  EXPECT_EQ(Value(Written, Booster), 1u);
  EXPECT_EQ(Value(Written, First), 7u);
  EXPECT_EQ(plans().Activations(), 0);
  EXPECT_TRUE(SummaryRows().empty()) << "nothing written, nothing reported done";
}

TEST_F(PerformanceToolsPageTest, GuidesShowTheirPicturesAndOpenTheShippedPagesWithoutChangingAnything) {
  // PutTexts supplies the guide messages by key, and followLinks makes each dialog's link open.
  // Each action shows one dialog with its picture and opens one page with the "open" operation. No
  // setting changes and Apply stays disabled.
  PutTexts("SECUREERASE_MSG=Erasing destroys every file.\r\nFIRMWAREUPDATE_MSG=Keep the power on.\r\n");
  TUiPerformanceTools& p = Show();
  EXPECT_EQ(p.SecureEraseItem->NameLabel->Caption(), u"Secure Erase");
  EXPECT_EQ(p.FirmwareUpdateItem->NameLabel->Top(), 245);
  followLinks = true;
  Click(p.SecureEraseItem->ActionButton);
  Click(p.FirmwareUpdateItem->ActionButton);

  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].title, u"Secrue Erase") << "the title as the tool has always spelt it";
  EXPECT_EQ(dialogs[0].message, u"Erasing destroys every file.");
  EXPECT_EQ(dialogs[0].linkCaption, u"Secure Erase Guide");
  EXPECT_EQ(dialogs[1].title, u"Firmware Updater");
  EXPECT_EQ(dialogs[1].message, u"Keep the power on.");
  EXPECT_EQ(dialogs[1].linkCaption, u"Firmware Update Guide");
  EXPECT_TRUE(dialogs[0].withPicture && dialogs[1].withPicture);
  const auto& loaded = skin::LoadedSkinFiles();
  for (const String picture : {u"icons\\secure_pic01.png", u"icons\\firmware_pic01.png"}) {
    EXPECT_NE(std::ranges::find(loaded, picture), loaded.end()) << TextToUtf8(picture);
  }
  const auto& opened = machine.simShell().Executions();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].file,
            u"file:///C:\\Program Files\\Tunara\\Quillon_Zozezud_Support_guide\\index.html#Secure_Erase_Guide");
  EXPECT_EQ(opened[1].file, u"file:///C:\\Program Files\\Tunara\\Quillon_Zozezud_Support_guide\\firmUp.html");
  EXPECT_EQ(opened[0].operation, u"open");
  EXPECT_FALSE(p.ApplyButton->Enabled());
  EXPECT_EQ(Value(Written, Booster), 1u);
}

}  // namespace

// The whole run of the program on the simulated machine and the headless
// window system: the interactive run to the close button, a second start,
// the silent default run and its failure log.
#include <gtest/gtest.h>

#include <stdexcept>

#include "pages/TestPages.h"
#include "platform/Machine.h"
#include "shell/DialogFixture.h"
#include "shell/MainWindow.h"
#include "shell/ProcessFlags.h"
#include "shell/Startup.h"
#include "shell/SysMessage.h"
#include "shell/SysSummary.h"

namespace {

// Not a DialogTest: RunTunara creates the forms itself. So this fixture provides only the machine,
// the skin and a user32 that exports UpdateLayeredWindow.
class StartupFlowTest : public ::testing::Test {
 protected:
  StartupFlowTest() {
    skin::InstallSkinHelper(machine);
    machine.simModules().AddModule(u"user32.dll", {{"UpdateLayeredWindow", &UpdateLayeredWindowStandIn}});
  }
  // The process flags outlive the test, and the runs set them, so they are reset here.
  ~StartupFlowTest() override { TheProcessFlags() = ProcessFlags{}; }

  headless::HeadlessWindowSystem& windows() { return machine.headlessWindows(); }

  sim::SimMachine machine;
  // Declared after `machine`, so it is destroyed first, while the machine still exists.
  platform::ScopedMachine installed{machine};

 private:
  static void UpdateLayeredWindowStandIn() {}
};

TEST_F(StartupFlowTest, InteractiveRunShowsTheMainWindowUntilItsCloseButton) {
  bool shownWithItsDialogs = false;
  // Runs once the run's message loop turns. It checks that the main window is shown, with both
  // dialogs made but hidden, then clicks Close, which ends the run.
  windows().Post([&] {
    shownWithItsDialogs = frmTunara && frmSysMessage && frmSysSummary && windows().IsShown(frmTunara->Handle()) &&
                          !frmSysMessage->Visible() && !frmSysSummary->Visible();
    windows().ClickMouse(frmTunara->CloseButton->Handle(), 8, 8);
  });
  EXPECT_EQ(RunTunara(u"-debug"), 0);
  EXPECT_TRUE(shownWithItsDialogs);
  // "-debug" is what suppresses the restart.
  EXPECT_TRUE(TheProcessFlags().RestartSuppressed);
  EXPECT_EQ(frmTunara, nullptr) << "the forms are gone with the run";
}

TEST_F(StartupFlowTest, SecondStartEndsAtOnceWithoutAWindow) {
  MutexHandle first = MutexHandle::Null;
  // The test holds the mutex first, so this run sees another instance and returns 0 before making
  // any window or reading any switch.
  machine.system().CreateMutex(true, u"VEXA_GAMING_QUILLON_TOOL_3835", first);
  EXPECT_EQ(RunTunara(u""), 0);
  EXPECT_TRUE(windows().LayeredPushes().empty());
  EXPECT_FALSE(TheProcessFlags().SilentDefaultRun) << "switches are not read";
}

TEST_F(StartupFlowTest, SilentDefaultRunShowsNothingAndEnds) {
  // "--DEFAULTS" contains "-default". A silent run with no failing page writes no log.
  EXPECT_EQ(RunTunara(u"--DEFAULTS"), 0);
  EXPECT_TRUE(windows().LayeredPushes().empty());
  EXPECT_TRUE(TheProcessFlags().SilentDefaultRun);
  EXPECT_FALSE(machine.simFileSystem().Exists(u"C:\\Program Files\\Tunara\\Tunara-default.log"));
}

// A page whose restore fails as a registry write would.
class FailingPage : public TestSwitchPage {
 public:
  using TestSwitchPage::TestSwitchPage;
  void RestoreDefaults() override { throw std::runtime_error("Failed to set data for 'HiberbootEnabled'"); }
};

TEST_F(StartupFlowTest, SilentRestoreGoesOnAfterAFailingPageAndLogsIt) {
  TheProcessFlags().SilentDefaultRun = true;
  TApplication application;
  application.Initialize();
  TfrmTunara* window = nullptr;
  application.CreateForm(window);
  TestSettings failing, fine;
  fine.switchOn = false;
  // This caption is what names the failing page in the log.
  window->BrowserPage = std::make_unique<FailingPage>(*window, failing);
  window->BrowserPage->DescriptionLabel->SetCaption(u"Browser Cache");
  window->SystemPage = std::make_unique<TestSwitchPage>(*window, fine);

  // Returns the number of pages that failed. Each failure is written as "caption: message" plus
  // CRLF, and no message box is shown.
  EXPECT_EQ(RestoreDefaultsSilently(*window), 1);
  EXPECT_EQ(fine.applied, 1) << "the page after the failing one still ran";
  EXPECT_TRUE(fine.switchOn);
  EXPECT_TRUE(windows().MessageBoxes().empty());
  const String log = u"C:\\Program Files\\Tunara\\Tunara-default.log";
  EXPECT_EQ(machine.simFileSystem().FileContents(log), "Browser Cache: Failed to set data for 'HiberbootEnabled'\r\n");

  window->BrowserPage.reset();
  // With the failing page gone there are no failures, and the log left by the earlier run is
  // deleted.
  EXPECT_EQ(RestoreDefaultsSilently(*window), 0);
  EXPECT_FALSE(machine.simFileSystem().Exists(log)) << "a clean run removes the old log";
}

}  // namespace

// The Auto Optimization page on the main window, in the real skin, on the
// simulated machine: which drive it picks in each situation, the questions
// and notices in their order, what the pages are given, the summary, the
// System Restore point and the marker; Default; a page that fails; and the
// silent default run from an optimized machine.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "pages/TestPages.h"
#include "platform/WindowsConstants.h"
#include "shell/DialogFixture.h"
#include "shell/MainWindow.h"
#include "shell/OptimizationTarget.h"
#include "shell/OptimizedMarker.h"
#include "shell/ProcessFlags.h"
#include "shell/Startup.h"
#include "shell/SysMessage.h"
#include "shell/SysSummary.h"
#include "shell/WindowsAsInstalled.h"

namespace {

using sim::Gibibyte;

// Typing Enter accepts a dialog and Esc declines it. This is how the answer lists below say yes or
// no.
constexpr char16_t Enter = u'\r';
constexpr char16_t Esc = u'\x1B';

// What the user saw, by the first words of each message; the summary as "summary".
const String RamDiskQuestion = u"Before Auto Optimization we recommend you to set up a  RAMDisk";
const String ApplyQuestion = u"New settings will take effect after you restart your computer. Apply these";
const String DefaultQuestion = u"Default settings will take effect after you restart your computer.";
const String RestartQuestion = u"Restart your computer to apply new settings?";
const String OnlySystemDrive = u"Only Quillon Ruverad is available, please add either a data drive";
const String NoFreeSpace = u"No free space could be found";
// This is not a message. AnswerOpenDialog records it whenever the summary form is the visible
// dialog.
const String SummaryShown = u"summary";

// This is the RAM disk service's parameters key. One situation puts a drive letter here that no
// driver device backs.
const String ServiceParameters = u"SYSTEM\\CurrentControlSet\\services\\ZtRamDisk\\Parameters";

// A settings page that writes down what the main window asked of it.
class RecordingPage : public TestSwitchPage {
 public:
  // The page keeps references to the log and to the simulated System Restore, so both must outlive
  // it. The fixture and its machine own them.
  RecordingPage(PageHost& host, TestSettings& settings, String name, std::vector<String>& log,
                const sim::SimSystemRestore& systemRestore)
      : TestSwitchPage(host, settings), name_(std::move(name)), log_(log), systemRestore_(systemRestore) {}

  void OptimizeToRamDisk(const String& root) override {
    // The throw comes before the log entry, so a failing page leaves no entry behind, and the
    // message is what the error box must show.
    if (failOnOptimize) throw std::runtime_error("Failed to set data for 'HiberbootEnabled'");
    // Every page works under a restore point begun and not yet ended.
    EXPECT_FALSE(!systemRestore_.RestorePoints().empty() && systemRestore_.RestorePoints().back().ended);
    log_.push_back(name_ + u" " + root);
    // The summary row carries the target kind that the window set before it called the pages.
    AddSummaryRow(name_, root, OptimizationTargetKind);
  }
  // Restoring defaults only writes to the log and adds no summary row.
  void RestoreDefaults() override { log_.push_back(name_ + u" default"); }

  bool failOnOptimize = false;

 private:
  String name_;
  std::vector<String>& log_;
  const sim::SimSystemRestore& systemRestore_;
};

class AutoOptimizationTest : public DialogTest {
 public:
  // The summary form is created before any window, since optimizing pages add rows to it.
  AutoOptimizationTest() { application.CreateForm(frmSysSummary); }
  // frmSysSummary and OptimizationTargetKind are shared globals, so they are reset here to keep
  // one test's target from leaking into the next.
  ~AutoOptimizationTest() override {
    frmSysSummary = nullptr;
    OptimizationTargetKind = NoOptimizationTarget;
  }

  TfrmTunara& Make() {
    // Page() builds each page on *window, so window must be created first. The window's own pages
    // are then replaced by recording ones in the window's order.
    application.CreateForm(window);
    window->BrowserPage = Page(u"Browser");
    window->SystemPage = Page(u"System");
    window->EnvironmentPage = Page(u"Environment");
    window->PerfToolsPage = Page(u"PerfTools");
    window->Show();
    // Pending paints run so that the skin and layout are in place before any click.
    windows().RunPendingPaints();
    return *window;
  }
  std::unique_ptr<RecordingPage> Page(const String& name) {
    // Every page shares the fixture's settings, log and restore record, so one log shows the order
    // across all four pages.
    return std::make_unique<RecordingPage>(*window, settings, name, pageLog, machine.simSystemRestore());
  }

  // ---- The machine ----
  sim::SimStorage& storage() { return machine.storage(); }
  static sim::SimVolume Free(std::uint64_t bytes, std::uint32_t type = DRIVE_FIXED) {
    sim::SimVolume volume;
    volume.driveType = type;
    // Both free-space counts are set the same, so whichever one the code reads gives the same
    // amount.
    volume.freeBytes = volume.freeBytesAvailable = bytes;
    return volume;
  }
  void RamDisk(std::uint32_t device, char16_t letter, std::uint64_t freeBytes) {
    // The driver device and the volume share a letter, so the drive can be both listed and
    // measured.
    storage().InstallRamDiskDriver().AddDevice(device, letter);
    storage().AddVolume(letter, Free(freeBytes));
  }
  // Physical drive `number` with one partition at `letter`.
  void Disk(std::uint32_t number, char16_t letter, bool solidState, std::uint64_t freeBytes) {
    sim::SimPhysicalDrive drive = sim::SimPhysicalDrive::Mbr(1024 * Gibibyte, 0x1000 + number);
    // Each disk holds a single 1000 GiB partition, at 1 MiB into a 1024 GiB drive. A rotation rate
    // of 1 stands for solid state and 7200 for a spinning disk.
    drive.layout = {{1 << 20, 1000 * Gibibyte, 1, 0x07}, {}, {}, {}};
    drive.rotationRate = solidState ? 1 : 7200;
    storage().AddPhysicalDrive(number, drive);
    storage().AddPartitionVolume(number, 1, letter, Free(freeBytes));
  }
  void Hdd(std::uint32_t number, char16_t letter, std::uint64_t freeBytes) { Disk(number, letter, false, freeBytes); }
  void Ssd(std::uint32_t number, char16_t letter, std::uint64_t freeBytes) { Disk(number, letter, true, freeBytes); }

  sim::SimMachine& simMachine() { return machine; }

 protected:
  // ---- The user ----
  void Click(TWinControl* control) { windows().ClickMouse(control->Handle(), 8, 8); }
  // Answers every dialog that opens from now on, `keys` first, then Enter,
  // writing down what each one said.
  void Answer(std::vector<char16_t> keys) {
    keys_ = std::move(keys);
    // The first answer is posted, so it runs from the message loop once the next click has opened
    // a dialog, not right now.
    windows().Post([this] { AnswerOpenDialog(); });
  }
  void AnswerOpenDialog() {
    // The summary is checked first. Otherwise the application's last component is taken as the
    // dialog, and anything else counts as a failure.
    if (frmSysSummary->Visible()) {
      seen.push_back(SummaryShown);
    } else if (auto* dialog =
                   dynamic_cast<TfrmSysMessage*>(application.Components(application.ComponentCount() - 1))) {
      seen.push_back(dialog->MessageLabel->Caption());
    } else {
      ADD_FAILURE() << "no dialog open";
      return;
    }
    // Enter is the answer once the given keys are used up.
    char16_t key = Enter;
    if (!keys_.empty()) {
      key = keys_.front();
      keys_.erase(keys_.begin());
    }
    windows().TypeCharacter(key);
    // The call posts itself again after each key, so each later dialog is answered in turn.
    windows().Post([this] { AnswerOpenDialog(); });
  }
  // What was seen, each message cut to the length of its expected opening.
  std::vector<String> SeenAs(const std::vector<String>& expected) const {
    std::vector<String> cut = seen;
    // Only as many entries as expected are cut, and any extra entry makes the sizes differ. A
    // surplus dialog still fails the comparison.
    for (std::size_t i = 0; i < cut.size() && i < expected.size(); ++i) cut[i] = cut[i].substr(0, expected[i].size());
    return cut;
  }
  // Simulated time moves on by 45 animation intervals, which the tests rely on being enough for
  // the optimization to finish.
  void PlayAnimation() { windows().AdvanceTime(TfrmTunara::AnimationInterval * 45); }

  std::vector<String> SummaryRows() const {
    std::vector<String> rows;
    for (const auto& row : frmSysSummary->Rows) {
      // Each row becomes "function=status", which matches Summary() and Untouched.
      rows.push_back(row->FunctionLabel->Caption() + u"=" + row->StatusLabel->Caption());
    }
    return rows;
  }
  void SeedSummary() {
    BeginSummaryRows();
    // This leaves an "Earlier=Optimized" row. Situations that stop early must keep it, and a
    // declined Apply question must clear it.
    AddSummaryRow(u"Earlier", u"Optimized", 1);
  }

  TfrmTunara* window = nullptr;
  TestSettings settings;
  std::vector<String> pageLog;
  std::vector<String> seen;

 private:
  std::vector<char16_t> keys_;
};

// Every page given `target`, in the window's order.
std::vector<String> AllPages(const String& target) {
  return {u"Browser " + target, u"System " + target, u"Environment " + target, u"PerfTools " + target};
}

// The summary of an optimization onto `target`: the restore point first.
std::vector<String> Summary(const String& target, const String& restorePoint = u"Created") {
  return {u"Restore Point=" + restorePoint, u"Browser=" + target, u"System=" + target, u"Environment=" + target,
          u"PerfTools=" + target};
}

using T = AutoOptimizationTest;

// Each row describes one situation. machine sets up the simulated drives before the window exists,
// answers are the keys for successive dialogs, kind is the expected OptimizationTargetKind,
// dialogs holds the expected message openings in order, and summary holds the expected rows.
struct Situation {
  const char* name;
  std::function<void(T&)> machine;
  std::vector<char16_t> answers;  // then Enter
  String target;                  // empty: no page was touched
  int kind;
  std::vector<String> dialogs;
  std::vector<String> summary;  // what the summary holds afterwards
};

// Without this, the test framework would print the situation's bytes. It prints its name instead.
void PrintTo(const Situation& s, std::ostream* out) { *out << s.name; }

const std::vector<String> Done = {ApplyQuestion, SummaryShown, RestartQuestion};
// Choosing a data drive adds the RAM disk recommendation before the Apply question.
const std::vector<String> DoneOnDataDrive = {RamDiskQuestion, ApplyQuestion, SummaryShown, RestartQuestion};
// The summary as an earlier run left it.
const std::vector<String> Untouched = {u"Earlier=Optimized"};

// Each situation sets up a machine and checks which drive is picked, which dialogs appear and what
// the run leaves behind.
const Situation Situations[] = {
    {"TwoRamDisksTheOneWithMoreRoom",
     [](T& t) {
       t.RamDisk(0, u'R', 2 * Gibibyte);
       // S wins because it has more free space, 3 GiB against R's 2 GiB.
       t.RamDisk(1, u'S', 3 * Gibibyte);
     },
     {}, u"S:", RamDiskTarget, Done, Summary(u"S:")},
    {"ARamDiskBeatsALargerDataDrive",
     [](T& t) {
       t.RamDisk(0, u'R', Gibibyte);
       // Any usable RAM disk beats a data drive, even one with 500 times the free space.
       t.Hdd(0, u'D', 500 * Gibibyte);
     },
     {}, u"R:", RamDiskTarget, Done, Summary(u"R:")},
    {"AFullRamDiskIsNeverChosen",
     [](T& t) {
       // A RAM disk with 1000 KiB free is passed over.
       t.RamDisk(0, u'R', 1000 * 1024);
       t.RamDisk(1, u'S', Gibibyte);
     },
     {}, u"S:", RamDiskTarget, Done, Summary(u"S:")},
    {"ADriverDeviceWithoutALetterCountsAsNone",
     [](T& t) {
       // A device with no letter is not listed, so the search falls back to data drives.
       t.storage().InstallRamDiskDriver().AddDevice(0, 0);
       t.Hdd(0, u'D', 50 * Gibibyte);
     },
     {}, u"D:", DataDriveTarget, DoneOnDataDrive, Summary(u"D:")},
    {"NoRamDiskTheHardDiskNotTheSecondSsd",
     [](T& t) {
       t.Hdd(0, u'D', 50 * Gibibyte);
       // The SSD has far more room but is not a candidate, so the hard disk with 50 GiB is taken.
       t.Ssd(1, u'E', 400 * Gibibyte);
     },
     {}, u"D:", DataDriveTarget, DoneOnDataDrive, Summary(u"D:")},
    {"TwoHardDisksTheOneWithMoreRoom",
     [](T& t) {
       t.Hdd(0, u'D', 50 * Gibibyte);
       t.Hdd(1, u'E', 60 * Gibibyte);
     },
     {}, u"E:", DataDriveTarget, DoneOnDataDrive, Summary(u"E:")},
    {"TwoHardDisksWithEqualRoomTheEarlierLetter",
     [](T& t) {
       t.Hdd(0, u'E', 60 * Gibibyte);
       // With equal free space, D wins although it sits on the later disk, so ties go by letter,
       // not by disk number.
       t.Hdd(1, u'D', 60 * Gibibyte);
     },
     {}, u"D:", DataDriveTarget, DoneOnDataDrive, Summary(u"D:")},
    {"OnlyTheSystemDrive", [](T&) {}, {}, u"", DataDriveTarget, {OnlySystemDrive}, Untouched},
    {"RemovableOpticalAndNetworkDrivesAreIgnored",
     [](T& t) {
       t.storage().AddVolume(u'F', T::Free(500 * Gibibyte, DRIVE_REMOVABLE));
       t.storage().AddVolume(u'G', T::Free(500 * Gibibyte, DRIVE_CDROM));
       t.storage().AddVolume(u'H', T::Free(500 * Gibibyte, DRIVE_REMOTE));
     },
     {}, u"", DataDriveTarget, {OnlySystemDrive}, Untouched},
    {"ARamDiskNamedOnlyInTheServiceSettingsIsNoDataDrive",
     [](T& t) {
       t.simMachine().simRegistry().PutString(HKEY_LOCAL_MACHINE, ServiceParameters, u"DriveLetter0", u"R:");
       // R is the roomiest hard disk but is named in the service settings, so D is taken.
       t.Hdd(0, u'R', 500 * Gibibyte);
       t.Hdd(1, u'D', 50 * Gibibyte);
     },
     {}, u"D:", DataDriveTarget, DoneOnDataDrive, Summary(u"D:")},
    {"DriveNumbersWithGapsTheSsdNumberedTwoIsStillTested",
     [](T& t) {
       t.Hdd(0, u'D', 50 * Gibibyte);
       // There is no disk 1. The SSD numbered 2 is still tested and left out, and F wins over D by
       // free space, which shows the search goes past the gap.
       t.Ssd(2, u'E', 500 * Gibibyte);
       t.Hdd(3, u'F', 60 * Gibibyte);
     },
     {}, u"F:", DataDriveTarget, DoneOnDataDrive, Summary(u"F:")},
    {"TheSystemDriveComesFromSystemDriveNotC",
     [](T& t) {
       // With SystemDrive set to D:, D is treated as the system drive and left out, so C: becomes
       // the data drive.
       t.simMachine().simSystem().SetEnvironmentVariable(u"SystemDrive", u"D:");
       t.Hdd(0, u'D', 500 * Gibibyte);
     },
     {}, u"C:", DataDriveTarget, DoneOnDataDrive, Summary(u"C:")},
    {"NoFreeSpaceAnywhereIsRefusedBeforeTheLastQuestion",
     [](T& t) {
       t.Hdd(0, u'D', 1000 * 1024);
       t.Hdd(1, u'E', 50 * Gibibyte);
       // D has too little room and E's free-space query fails. The refusal comes after the RAM
       // disk question and before the Apply question.
       t.storage().DriveVolume(u'E').freeSpaceError = ERROR_NOT_READY;
     },
     {}, u"", DataDriveTarget, {RamDiskQuestion, NoFreeSpace}, Untouched},
    {"TheRamDiskQuestionDeclined", [](T& t) { t.Hdd(0, u'D', 50 * Gibibyte); }, {Esc}, u"", DataDriveTarget,
     {RamDiskQuestion}, Untouched},
    {"TheApplyQuestionDeclinedClearsTheSummaryAndNothingElse", [](T& t) { t.RamDisk(0, u'R', Gibibyte); }, {Esc},
     u"", RamDiskTarget, {ApplyQuestion}, {}},
    {"TheRestartQuestionDeclinedAllIsDone", [](T& t) { t.RamDisk(0, u'R', Gibibyte); }, {Enter, Enter, Esc}, u"R:",
     RamDiskTarget, Done, Summary(u"R:")},
    {"SystemRestoreSwitchedOffDoneAllTheSameAndSaidSo",
     [](T& t) {
       // With System Restore off, no restore point is made, and the summary says Not available
       // instead of Created.
       t.simMachine().simSystemRestore().SetEnabled(false);
       t.RamDisk(0, u'R', Gibibyte);
     },
     {}, u"R:", RamDiskTarget, Done, Summary(u"R:", u"Not available")},
};

class AutoOptimizationSituation : public AutoOptimizationTest, public testing::WithParamInterface<Situation> {};

TEST_P(AutoOptimizationSituation, PicksItsTargetAsksInOrderAndLeavesTheMachineAsAnswered) {
  const Situation& s = GetParam();
  s.machine(*this);
  TfrmTunara& w = Make();
  // The summary is seeded after Make, so the window's own start-up cannot have cleared it.
  SeedSummary();
  Answer(s.answers);
  Click(w.AutoOptiPage->OptimizeButton);
  PlayAnimation();

  EXPECT_EQ(SeenAs(s.dialogs), s.dialogs);
  EXPECT_EQ(OptimizationTargetKind, s.kind);
  const bool done = !s.target.empty();
  EXPECT_EQ(pageLog, done ? AllPages(s.target) : std::vector<String>{});
  EXPECT_EQ(SummaryRows(), s.summary);
  EXPECT_EQ(IsOptimizedMarkerSet(), done);
  EXPECT_EQ(w.AutoOptiPage->OptimizeButton->Enabled(), !done) << "stays off while the machine is optimized";
  const bool restartAsked = s.dialogs.back() == RestartQuestion;
  // The restart counts as accepted when it was asked and the third answer is Enter, or missing,
  // since a missing answer defaults to Enter.
  const bool restartAccepted = restartAsked && (s.answers.size() < 3 || s.answers[2] == Enter);
  EXPECT_EQ(machine.simSession().RestartRequests().size(), restartAccepted ? 1u : 0u);
  const std::size_t points = machine.simSystemRestore().RestorePoints().size();
  // A restore point is expected only for a completed run whose summary reports one as created.
  EXPECT_EQ(points, done && s.summary[0] == u"Restore Point=Created" ? 1u : 0u);
  if (points) {
    const auto& point = machine.simSystemRestore().RestorePoints()[0];
    EXPECT_EQ(point.description, u"Vexa SSD Brisko optimization");
    EXPECT_EQ(point.restorePointType, 12u) << "settings modified";
    EXPECT_TRUE(point.ended);
  }

  // Idle again: the tabs and both buttons answer.
  EXPECT_TRUE(w.SystemTab->Enabled());
  EXPECT_TRUE(w.NextButton->Enabled());
  EXPECT_TRUE(w.AutoOptiPage->DefaultButton->OnClick);
  EXPECT_TRUE(w.AutoOptiPage->OptimizeButton->OnClick);
}

INSTANTIATE_TEST_SUITE_P(Machines, AutoOptimizationSituation, testing::ValuesIn(Situations),
                         [](const testing::TestParamInfo<Situation>& info) { return info.param.name; });

TEST_F(AutoOptimizationTest, WhileAnOptimizationPlaysTheTabsAndBothButtonsAreDeaf) {
  RamDisk(0, u'R', Gibibyte);
  TfrmTunara& w = Make();
  Answer({});
  // The Apply question is answered within the click. The pages then run while the animation plays,
  // and the summary and restart question come only afterwards.
  Click(w.AutoOptiPage->OptimizeButton);
  EXPECT_TRUE(w.tmrAnimate->Enabled());
  EXPECT_FALSE(w.SystemTab->Enabled());
  EXPECT_FALSE(w.NextButton->Enabled());
  // Only the page's own tab stays enabled while the timer drives the animation.
  EXPECT_TRUE(w.AutoOptiTab->Enabled());
  Click(w.AutoOptiPage->DefaultButton);
  // Only the Apply question has been seen, so the Default click opened no question of its own.
  EXPECT_EQ(SeenAs({ApplyQuestion}), std::vector<String>{ApplyQuestion}) << "the click of Default did nothing";
  PlayAnimation();
  EXPECT_EQ(SeenAs(Done), Done);
  EXPECT_TRUE(w.SystemTab->Enabled());
}

TEST_F(AutoOptimizationTest, DefaultRestoresEveryPageInOrderWithoutASummaryAndClearsTheMarker) {
  SetOptimizedMarker(true);
  TfrmTunara& w = Make();
  EXPECT_FALSE(w.AutoOptiPage->OptimizeButton->Enabled()) << "an optimized machine at start";
  SeedSummary();

  // Declining the Default question must leave the pages, the marker and the idle window untouched.
  Answer({Esc});
  Click(w.AutoOptiPage->DefaultButton);
  EXPECT_EQ(SeenAs({DefaultQuestion}), std::vector<String>{DefaultQuestion});
  EXPECT_TRUE(pageLog.empty());
  EXPECT_TRUE(IsOptimizedMarkerSet());
  EXPECT_TRUE(w.SystemTab->Enabled());

  seen.clear();
  Answer({});
  Click(w.AutoOptiPage->DefaultButton);
  // Default shows no summary between its question and the restart question.
  EXPECT_EQ(SeenAs({DefaultQuestion, RestartQuestion}), (std::vector<String>{DefaultQuestion, RestartQuestion}));
  EXPECT_EQ(pageLog, (std::vector<String>{u"Browser default", u"System default", u"Environment default",
                                          u"PerfTools default"}));
  EXPECT_FALSE(IsOptimizedMarkerSet());
  EXPECT_TRUE(w.AutoOptiPage->OptimizeButton->Enabled());
  std::vector<String> frames;
  // The window is expected to have loaded the first final-animation frame last, which shows the
  // animation was reset.
  for (const String& file : skin::LoadedSkinFiles()) {
    if (file.starts_with(u"ani_final\\")) frames.push_back(file);
  }
  EXPECT_EQ(frames.back(), u"ani_final\\lava_2_00000.png") << "the first frame again";
  EXPECT_EQ(SummaryRows(), Untouched);
  EXPECT_EQ(machine.simSystemRestore().RestorePoints().size(), 0u);
  EXPECT_TRUE(w.SystemTab->Enabled());
}

// The System page throws on the second call. Browser has already run, and Environment and
// PerfTools never do.
TEST_F(AutoOptimizationTest, APageThatFailsGivesEverythingBackLeavesNoMarkerAndEndsTheRestorePoint) {
  RamDisk(0, u'R', Gibibyte);
  TfrmTunara& w = Make();
  static_cast<RecordingPage&>(*w.SystemPage).failOnOptimize = true;
  Answer({});
  Click(w.AutoOptiPage->OptimizeButton);
  PlayAnimation();

  // The thrown text reaches the user in a message box, and no summary or restart question follows.
  ASSERT_EQ(windows().MessageBoxes().size(), 1u) << "the error box";
  EXPECT_EQ(windows().MessageBoxes()[0].text, u"Failed to set data for 'HiberbootEnabled'");
  EXPECT_EQ(SeenAs({ApplyQuestion}), std::vector<String>{ApplyQuestion}) << "no summary, no restart question";
  EXPECT_EQ(pageLog, std::vector<String>{u"Browser R:"});
  EXPECT_FALSE(IsOptimizedMarkerSet());
  EXPECT_FALSE(w.tmrAnimate->Enabled());
  EXPECT_TRUE(w.SystemTab->Enabled());
  EXPECT_TRUE(w.AutoOptiPage->OptimizeButton->Enabled());
  EXPECT_TRUE(w.AutoOptiPage->OptimizeButton->OnClick);
  EXPECT_TRUE(w.AutoOptiPage->DefaultButton->OnClick);
  // The restore point begun before the pages ran is still ended after the failure.
  ASSERT_EQ(machine.simSystemRestore().RestorePoints().size(), 1u);
  EXPECT_TRUE(machine.simSystemRestore().RestorePoints()[0].ended);
}

TEST_F(AutoOptimizationTest, TheTabShowsThePageAndTheOtherTabsHideIt) {
  TfrmTunara& w = Make();
  EXPECT_TRUE(w.AutoOptiPage->OptimizeButton->Visible()) << "shown from the start";
  // The buttons' positions and the label's bounds are fixed by the skin layout.
  EXPECT_EQ(w.AutoOptiPage->OptimizeButton->BoundsRect().left, 604);
  EXPECT_EQ(w.AutoOptiPage->DefaultButton->BoundsRect().left, 468);
  EXPECT_EQ(w.AutoOptiPage->DescriptionLabel->BoundsRect(), (platform::Rect{59, 185, 709, 255}));
  Click(w.BrowserTab);
  for (TControl* control : std::initializer_list<TControl*>{w.AutoOptiPage->TitleLabel, w.AutoOptiPage->DescriptionLabel,
                                                            w.AutoOptiPage->OptimizeButton, w.AutoOptiPage->DefaultButton}) {
    EXPECT_FALSE(control->Visible());
  }
  // The marker is set while the page is hidden, so showing it again must read the marker afresh.
  SetOptimizedMarker(true);
  Click(w.AutoOptiTab);
  EXPECT_TRUE(w.AutoOptiPage->DefaultButton->Visible());
  EXPECT_FALSE(w.AutoOptiPage->OptimizeButton->Enabled()) << "the marker is read at every showing";
}

// The silent run works on whatever the machine holds: every page restored,
// in order, and the marker gone, with no window.
TEST_F(AutoOptimizationTest, SilentDefaultRunFromAnOptimizedMachineClearsTheMarker) {
  SetOptimizedMarker(true);
  // The flag is reset right after the call so that later tests in this process see default flags.
  TheProcessFlags().SilentDefaultRun = true;
  TfrmTunara& w = Make();
  // The run is expected to return 0 and to restore the pages in window order with no dialog shown.
  EXPECT_EQ(RestoreDefaultsSilently(w), 0);
  TheProcessFlags() = ProcessFlags{};
  EXPECT_EQ(pageLog, (std::vector<String>{u"Browser default", u"System default", u"Environment default",
                                          u"PerfTools default"}));
  EXPECT_FALSE(IsOptimizedMarkerSet());
}


// The real pages, as the window makes them, on a machine as Windows installs
// it with one RAM disk: what an accepted optimization leaves behind (TEMP
// and TMP take no part in it), and Default back to every Windows default.
class AutoOptimizationRoundTripTest : public AutoOptimizationTest {
 protected:
  AutoOptimizationRoundTripTest() {
    // The machine is seeded as Windows installs it before the RAM disk is added, so it ends up
    // with one 2 GiB RAM disk.
    installed::Seed(machine);
    RamDisk(0, u'R', 2 * Gibibyte);
  }

  // These wrappers pass the fixture's machine. A view of 0 reads the default registry view, while
  // KEY_WOW64_64KEY reads the 64-bit one.
  std::u16string Text(HKey root, const String& key, const String& name, std::uint32_t view = 0) {
    return installed::Text(machine, root, key, name, view);
  }
  std::uint32_t Dword(const String& key, const String& name, std::uint32_t view = 0) {
    return installed::Dword(machine, key, name, view);
  }
};

TEST_F(AutoOptimizationRoundTripTest, OptimizeMovesEveryPageOntoTheRamDiskAndDefaultPutsWindowsBack) {
  using namespace installed;
  // The window is built directly rather than through Make, so it keeps its real pages.
  application.CreateForm(window);
  window->Show();
  windows().RunPendingPaints();

  Answer({});
  Click(window->AutoOptiPage->OptimizeButton);
  PlayAnimation();
  EXPECT_EQ(SeenAs(Done), Done);
  EXPECT_TRUE(IsOptimizedMarkerSet());
  EXPECT_FALSE(machine.simProcesses().HibernationEnabled());
  // The page file setting is emptied, so no page file is configured.
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, MemoryManagement, u"PagingFiles"), u"") << "no page file";
  EXPECT_EQ(Dword(FileSystem, u"NtfsDisableLastAccessUpdate"), 1u);
  EXPECT_EQ(Dword(Reliability, u"TimeStampInterval"), 0u);
  EXPECT_EQ(machine.simFileSystem().LinkTarget(Search), u"R:\\ZtRamdiskRamdisk\\Opti\\SearchIdx");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, Environment, u"TEMP"), WindowsTemp) << "TEMP takes no part";
  // The Temp folder is created on the RAM disk even though TEMP keeps its installed value.
  EXPECT_TRUE(machine.simFileSystem().Exists(u"R:\\ZtRamdiskRamdisk\\Opti\\Temp")) << "made, for the user to use";
  EXPECT_EQ(Text(HKEY_CURRENT_USER, ShellFolders, u"Cache"),
            u"R:\\ZtRamdiskRamdisk\\Opti\\Cache\\IE\\Temporary Internet Files");
  EXPECT_EQ(SummaryRows().front(), u"Restore Point=Created");

  seen.clear();
  Answer({});
  Click(window->AutoOptiPage->DefaultButton);
  EXPECT_EQ(SeenAs({DefaultQuestion, RestartQuestion}), (std::vector<String>{DefaultQuestion, RestartQuestion}));
  EXPECT_FALSE(IsOptimizedMarkerSet());
  EXPECT_TRUE(machine.simProcesses().HibernationEnabled());
  // Default writes back the page file value that Windows installs.
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, MemoryManagement, u"PagingFiles"), u"?:\\pagefile.sys");
  EXPECT_EQ(Dword(Reliability, u"TimeStampInterval"), 1u);
  EXPECT_EQ(Dword(Reliability, u"TimeStampInterval", KEY_WOW64_64KEY), 1u);
  EXPECT_FALSE(machine.simFileSystem().LinkTarget(Search));
  // Once the link is removed, the search index's original data is there again.
  EXPECT_EQ(machine.simFileSystem().FileContents(Search + String(u"\\Data\\index")), "index");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, Environment, u"TEMP"), WindowsTemp);
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, Environment, u"TMP"), WindowsTemp);
  EXPECT_EQ(Text(HKEY_CURRENT_USER, ShellFolders, u"Cache"), IEDefault);
}

}  // namespace

// The System page in the real main window and skin on the simulated
// machine: what it shows of each row, optimizing and restoring all four
// rows and what the machine then holds, page files on chosen drives, the
// two questions, a refused index move, and the page's scrolling.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "platform/WindowsConstants.h"
#include "shell/DialogFixture.h"
#include "shell/MainWindow.h"
#include "shell/OptimizationTarget.h"
#include "shell/OptimizedMarker.h"
#include "shell/SysMessage.h"
#include "shell/SysSummary.h"
#include "ui/pages/UiSystemSetting.h"

namespace {

// Registry keys and paths the page reads and writes; the tests set the machine's state under these
// before showing the page and read it back after each action.
const String MemoryManagement = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
const String FileSystem = u"SYSTEM\\CurrentControlSet\\Control\\FileSystem";
const String Reliability = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Reliability";
const String WindowsSearch = u"SOFTWARE\\Microsoft\\Windows Search";
const String RamDiskParameters = u"SYSTEM\\CurrentControlSet\\services\\ZtRamDisk\\Parameters";
const String Root = u"C:\\ProgramData\\Microsoft\\";
const String Search = Root + u"Search";
// Index is appended to a search folder: Search + Index is the index file at home, and RamDiskIndex
// + Index is the same file once the folder has moved.
const String Index = u"\\Data\\Applications\\Windows\\Windows.edb";
// The folder the RAM disk optimization makes for the index, on drive R, which the constructor
// names as the RAM disk's drive through RamDiskParameters.
const String RamDiskIndex = u"R:\\ZtRamdiskRamdisk\\Opti\\SearchIdx";
// Keys typed into a question dialog: Enter accepts and Escape declines, as the apply tests read
// them.
constexpr char16_t Ok = u'\r';
constexpr char16_t Cancel = u'\x1b';

// A literal's characters without the zero the compiler adds.
template <std::size_t N>
std::u16string_view All(const char16_t (&text)[N]) {
  // Example: u"\0" is an array of two characters, the written zero and the added one, so N - 1 = 1
  // gives a view of one zero, an empty REG_MULTI_SZ; u"?:\\pagefile.sys\0\0" keeps both of its
  // written zeros.
  return {text, N - 1};
}

// Builds the machine's starting state first, then the summary form and the main window, so each
// test begins with the window shown and the System tab not yet clicked.
class SystemPageTest : public DialogTest {
 protected:
  SystemPageTest() {
    // Windows as installed: hibernation on, automatic page files, time
    // stamps written, the index at home.
    PutPagingFiles(All(u"?:\\pagefile.sys\0\0"));
    // The ShowingReads test expects the page to read this installed value as time stamps on; the
    // restore test expects 1 afterwards, not this value.
    registry().PutDword(HKEY_LOCAL_MACHINE, FileSystem, u"NtfsDisableLastAccessUpdate", 0x80000002);
    // TimeStampInterval goes into both the default and the 64-bit registry view; the optimize and
    // restore tests check each view on its own.
    for (std::uint32_t view : {0u, KEY_WOW64_64KEY}) {
      registry().PutDword(HKEY_LOCAL_MACHINE, Reliability, u"TimeStampInterval", 1, view);
    }
    // Both values hold the unexpanded %ProgramData% form in the 64-bit view only; the page is
    // expected to show the folder above Data, Root, as current. Deleting this key in that view is
    // how a test takes Windows Search away.
    for (const char16_t* value : {u"DataDirectory", u"DefaultDataDirectory"}) {
      registry().PutString(HKEY_LOCAL_MACHINE, WindowsSearch, value, u"%ProgramData%\\Microsoft\\Search\\Data\\",
                           REG_EXPAND_SZ, KEY_WOW64_64KEY);
    }
    // The bytes "index" let the tests follow the index file through each move by its content.
    files().PutFile(Search + Index, "index");
    // A running search service; the restore test expects it running again once the index is home.
    machine.simServices().AddService(u"WSearch", SERVICE_AUTO_START, SERVICE_RUNNING);
    // Volumes are added as E, D, R; the page is expected to list C, D, E in that order and to
    // leave out R, the RAM disk named below.
    machine.storage().AddVolume(u'E', {u"Data"});
    machine.storage().AddVolume(u'D', {u"Backup"});
    machine.storage().AddVolume(u'R', {u"RamDisk"});
    registry().PutString(HKEY_LOCAL_MACHINE, RamDiskParameters, u"DriveLetter0", u"R:\\");

    // The summary form lives for the whole test; the destructor resets frmSysSummary and
    // OptimizationTargetKind so neither carries over to the next test.
    application.CreateForm(frmSysSummary);
    application.CreateForm(window);
    window->Show();
    // Pending paints run before any test reads a position or caption.
    windows().RunPendingPaints();
  }
  ~SystemPageTest() override {
    frmSysSummary = nullptr;
    OptimizationTargetKind = NoOptimizationTarget;
  }

  sim::SimRegistry& registry() { return machine.simRegistry(); }
  sim::SimFileSystem& files() { return machine.simFileSystem(); }
  // Page only casts the window's SystemPage; Shown clicks the tab first, and each click on the tab
  // makes the page read the machine again.
  TUiSystemSetting& Page() { return static_cast<TUiSystemSetting&>(*window->SystemPage); }
  TUiSystemSetting& Shown() {
    Click(window->SystemTab);
    return Page();
  }
  // Clicks at (8, 8) in the control's own window, so the click lands on that control.
  void Click(TWinControl* control) { windows().ClickMouse(control->Handle(), 8, 8); }

  // Copies the UTF-16 units straight into bytes, two per character, keeping every embedded zero;
  // entries must already end in the zeros a REG_MULTI_SZ needs.
  void PutPagingFiles(std::u16string_view entries) {
    std::vector<std::uint8_t> data(entries.size() * 2);
    std::memcpy(data.data(), entries.data(), data.size());
    registry().PutValue(HKEY_LOCAL_MACHINE, MemoryManagement, u"PagingFiles", REG_MULTI_SZ, data);
  }
  // The reverse of PutPagingFiles; a missing value gives an empty string, which differs from
  // All(u"\0"), a single zero.
  std::u16string PagingFiles() {
    auto value = registry().FindValue(HKEY_LOCAL_MACHINE, MemoryManagement, u"PagingFiles");
    std::u16string text(value ? value->data.size() / 2 : 0, u'\0');
    if (value) std::memcpy(text.data(), value->data.data(), text.size() * 2);
    return text;
  }
  // A missing value or one whose size is not 4 bytes gives nullopt, so an expectation of a number
  // fails instead of reading other data.
  std::optional<std::uint32_t> Dword(const String& key, const String& name, std::uint32_t view = 0) {
    auto value = registry().FindValue(HKEY_LOCAL_MACHINE, key, name, view);
    if (!value || value->data.size() != 4) return std::nullopt;
    std::uint32_t data;
    std::memcpy(&data, value->data.data(), 4);
    return data;
  }
  // Command lines of every process start, in start order; tests take front() or an index counted
  // before a step to find that step's first command.
  std::vector<String> CommandLines() {
    std::vector<String> lines;
    for (const auto& start : machine.simProcesses().Starts()) lines.push_back(start.commandLine);
    return lines;
  }
  // Function caption and status caption of each summary row, in row order.
  std::vector<std::pair<String, String>> SummaryRows() {
    std::vector<std::pair<String, String>> rows;
    for (const auto& row : frmSysSummary->Rows) {
      rows.emplace_back(row->FunctionLabel->Caption(), row->StatusLabel->Caption());
    }
    return rows;
  }

  // Answers the next dialogs in turn, one key each, and notes each message.
  void AnswerDialogs(std::initializer_list<char16_t> keys) {
    // One posted task per key, in order; each records the message of every TfrmSysMessage alive
    // when it runs, then types its key. Tests call this before the action that opens the dialogs.
    for (char16_t key : keys) {
      windows().Post([this, key] {
        for (int i = 0; i < application.ComponentCount(); ++i) {
          if (auto* dialog = dynamic_cast<TfrmSysMessage*>(application.Components(i))) {
            asked.push_back(dialog->MessageLabel->Caption());
          }
        }
        windows().TypeCharacter(key);
      });
    }
  }

  // Made by CreateForm in the constructor.
  TfrmTunara* window = nullptr;
  // Messages seen by the AnswerDialogs tasks, in the order they ran.
  std::vector<String> asked;
};

// The first question comes before anything is written, the second after; Cancel at the first
// writes nothing, Cancel at the second keeps the writes but asks for no restart.
const String ApplyQuestion = u"New settings will take effect after you restart your computer. Apply these settings now?";
const String RestartQuestion = u"Restart your computer to apply new settings?";

TEST_F(SystemPageTest, StandsUnderItsTabWithItsRowsAndTheScrollBarOnTheWindow) {
  TUiSystemSetting& page = Shown();
  EXPECT_TRUE(page.Visible());
  const std::vector<int> tops{page.HibernateItem->NameLabel->Top(), page.PageFilesItem->NameLabel->Top(),
                              page.TimestampItem->NameLabel->Top(), page.SearchIndexItem->NameLabel->Top()};
  EXPECT_EQ(tops, (std::vector<int>{33, 139, 283, 379}));
  // The Change To button sits 40 + 50 = 90 pixels below the search index name.
  EXPECT_EQ(page.SearchIndexItem->ChangeToButton->Top(), 379 + 40 + 50);
  EXPECT_EQ(page.PageFilesItem->DescriptionLabel->Width(), 310);
  EXPECT_EQ(page.TimestampItem->DescriptionLabel->BoundsRect(), (platform::Rect{179, 283, 679, 353}));
  // The bar belongs to the main window rather than the page, yet it is expected to hide when
  // another tab is chosen.
  EXPECT_EQ(page.ScrollBar->Parent(), window);
  EXPECT_EQ(page.ScrollBar->BoundsRect(), (platform::Rect{727, 193, 741, 567}));
  EXPECT_TRUE(page.ScrollBar->Visible());

  Click(window->EnvironmentTab);
  EXPECT_FALSE(page.ScrollBar->Visible()) << "the bar goes with the page";
}

TEST_F(SystemPageTest, ShowingReadsEveryRowFromTheMachine) {
  TUiSystemSetting& page = Shown();
  EXPECT_TRUE(page.HibernateItem->Switch->Checked());
  EXPECT_EQ(page.HibernateItem->Switch->Caption(), u"Optimize");
  EXPECT_TRUE(page.PageFilesItem->Switch->Checked());
  EXPECT_TRUE(page.PageFilesItem->ExtraCheck->CheckBox->Checked());
  EXPECT_FALSE(page.PageFilesItem->ListPanel->Enabled()) << "Auto leaves no drive to choose";
  std::vector<String> rows;
  for (const auto& row : page.PageFilesItem->Rows) rows.push_back(row->Label->Caption());
  EXPECT_EQ(rows, (std::vector<String>{u"C:\\[]", u"D:\\[Backup]", u"E:\\[Data]"})) << "no RAM disk";
  EXPECT_TRUE(page.TimestampItem->Switch->Checked()) << "a system-managed value with updates on";
  EXPECT_EQ(page.SearchIndexItem->CurrentLabel->Caption(), u"Current: " + Root);
  EXPECT_FALSE(page.ApplyButton->Enabled());

  // The machine changed behind the page: every row follows on the next show.
  machine.simProcesses().SetHibernationEnabled(false);
  // An explicit list turns Auto off and enables the drive list: C and D are listed, so their rows
  // are ticked and E's is not.
  PutPagingFiles(All(u"C:\\pagefile.sys 0 0\0D:\\pagefile.sys 2048 4096\0\0"));
  registry().PutDword(HKEY_LOCAL_MACHINE, FileSystem, u"NtfsDisableLastAccessUpdate", 1);
  registry().PutDword(HKEY_LOCAL_MACHINE, Reliability, u"TimeStampInterval", 0);
  // The index moved to the RAM disk by hand, the same way the optimization leaves it: renamed,
  // copied, then linked; the page takes the link's target as the current path.
  files().ShellRename(Search, Search + u".bak");
  files().ShellCopy(Search + u".bak\\*.*", RamDiskIndex, true);
  files().MakeDirectoryLink(Search, RamDiskIndex);
  // Leaving the tab and coming back makes the page read every row again.
  Click(window->EnvironmentTab);
  Click(window->SystemTab);

  EXPECT_FALSE(page.HibernateItem->Switch->Checked());
  EXPECT_EQ(page.HibernateItem->Switch->Caption(), u"Optimized");
  EXPECT_TRUE(page.PageFilesItem->Switch->Checked());
  EXPECT_FALSE(page.PageFilesItem->ExtraCheck->CheckBox->Checked());
  EXPECT_TRUE(page.PageFilesItem->ListPanel->Enabled());
  std::vector<bool> ticked;
  for (const auto& row : page.PageFilesItem->Rows) ticked.push_back(row->CheckBox->Checked());
  EXPECT_EQ(ticked, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(page.TimestampItem->Switch->Checked());
  EXPECT_EQ(page.TimestampItem->Switch->Caption(), u"Optimized");
  EXPECT_EQ(page.SearchIndexItem->GetCurrentPath(), RamDiskIndex);
  EXPECT_FALSE(page.HasPendingChanges());

  // An empty list means no page file, so the row reads as optimized and the Auto box is disabled.
  PutPagingFiles(All(u"\0"));
  Click(window->EnvironmentTab);
  Click(window->SystemTab);
  EXPECT_FALSE(page.PageFilesItem->Switch->Checked());
  EXPECT_EQ(page.PageFilesItem->Switch->Caption(), u"Optimized");
  EXPECT_FALSE(page.PageFilesItem->ExtraCheck->CheckBox->Enabled());
  EXPECT_FALSE(page.PageFilesItem->ListPanel->Enabled());
}

TEST_F(SystemPageTest, OptimizingTurnsAllFourOffAndMovesTheIndexToTheMadeFolder) {
  TUiSystemSetting& page = Shown();
  // The marker is set beforehand, and the optimization is expected to clear it.
  SetOptimizedMarker(true);
  OptimizationTargetKind = RamDiskTarget;
  BeginSummaryRows();
  // The index folder is made before anything else: before PowerCfg and the
  // search service, which both pause.
  std::optional<bool> folderAtFirstPause;
  // Only the first pause records whether the RAM disk folder already existed.
  machine.simSystem().OnSleep([&](std::uint32_t) {
    if (!folderAtFirstPause) folderAtFirstPause = files().Exists(RamDiskIndex);
  });

  page.OptimizeToRamDisk(u"R:\\");

  EXPECT_EQ(folderAtFirstPause, true);
  // The first command of all started is the hibernation switch.
  EXPECT_EQ(CommandLines().front(), u"PowerCfg -h off");
  EXPECT_FALSE(machine.simProcesses().HibernationEnabled());
  EXPECT_EQ(PagingFiles(), All(u"\0")) << "no page file at all";
  EXPECT_EQ(Dword(FileSystem, u"NtfsDisableLastAccessUpdate"), 1u);
  EXPECT_EQ(Dword(Reliability, u"TimeStampInterval"), 0u);
  EXPECT_EQ(Dword(Reliability, u"TimeStampInterval", KEY_WOW64_64KEY), 0u);
  EXPECT_EQ(files().LinkTarget(Search), RamDiskIndex);
  EXPECT_EQ(files().FileContents(RamDiskIndex + Index), "index");
  EXPECT_FALSE(IsOptimizedMarkerSet()) << "the marker is the Auto Optimization's to set afterwards";

  // Read back: every row optimized, nothing pending.
  EXPECT_EQ(page.HibernateItem->Switch->Caption(), u"Optimized");
  EXPECT_EQ(page.PageFilesItem->Switch->Caption(), u"Optimized");
  EXPECT_EQ(page.TimestampItem->Switch->Caption(), u"Optimized");
  EXPECT_EQ(page.SearchIndexItem->CurrentLabel->Caption(), u"Current: " + RamDiskIndex);
  EXPECT_EQ(page.SearchIndexItem->NewPathLabel->Caption(), u"");
  EXPECT_FALSE(page.ApplyButton->Enabled());
  // Rows follow this order, and the index row's status is its new path rather than "Optimized".
  EXPECT_EQ(SummaryRows(), (std::vector<std::pair<String, String>>{{u"Hibernate", u"Optimized"},
                                                                   {u"Page Files", u"Optimized"},
                                                                   {u"Search Index", RamDiskIndex},
                                                                   {u"Timestamp", u"Optimized"}}));
}

TEST_F(SystemPageTest, DefaultsPutAllFourBackAndTheIndexHomeTouchingNothingElse) {
  TUiSystemSetting& page = Shown();
  // A file elsewhere on the RAM disk that restoring must leave in place.
  files().PutFile(u"R:\\Music\\song.mp3", "song");
  page.OptimizeToRamDisk(u"R:\\");
  // Process starts so far, so at(startsBefore) is the first command the restore starts.
  const std::size_t startsBefore = CommandLines().size();

  page.RestoreDefaults();

  EXPECT_EQ(CommandLines().at(startsBefore), u"PowerCfg -h on");
  EXPECT_TRUE(machine.simProcesses().HibernationEnabled());
  EXPECT_EQ(PagingFiles(), All(u"?:\\pagefile.sys\0\0"));
  EXPECT_EQ(Dword(FileSystem, u"NtfsDisableLastAccessUpdate"), 1u) << "updates stay disabled";
  EXPECT_EQ(Dword(Reliability, u"TimeStampInterval"), 1u);
  EXPECT_EQ(Dword(Reliability, u"TimeStampInterval", KEY_WOW64_64KEY), 1u);
  EXPECT_FALSE(files().LinkTarget(Search));
  EXPECT_EQ(files().FileContents(Search + Index), "index");
  // The renamed original no longer exists once the index is back home.
  EXPECT_FALSE(files().Exists(Search + u".bak"));
  EXPECT_EQ(files().FileContents(u"R:\\Music\\song.mp3"), "song");
  EXPECT_EQ(machine.simServices().Find(u"WSearch")->state, SERVICE_RUNNING);

  EXPECT_TRUE(page.HibernateItem->Switch->Checked());
  EXPECT_TRUE(page.PageFilesItem->ExtraCheck->CheckBox->Checked());
  EXPECT_TRUE(page.TimestampItem->Switch->Checked());
  EXPECT_EQ(page.TimestampItem->Switch->Caption(), u"Optimize");
  EXPECT_EQ(page.SearchIndexItem->GetCurrentPath(), Root);
  EXPECT_FALSE(page.ApplyButton->Enabled());
}

// Starts with hibernation off and no page file; each default arrow only proposes the Windows
// value, which leaves Apply enabled.
TEST_F(SystemPageTest, DefaultArrowsProposeTheWindowsDefaultsWithTheirCaptions) {
  machine.simProcesses().SetHibernationEnabled(false);
  PutPagingFiles(All(u"\0"));
  TUiSystemSetting& page = Shown();
  Click(page.HibernateItem->DefaultButton);
  Click(page.PageFilesItem->DefaultButton);
  EXPECT_EQ(page.HibernateItem->Switch->Caption(), u"Optimize");
  EXPECT_EQ(page.PageFilesItem->Switch->Caption(), u"Optimize");
  EXPECT_TRUE(page.PageFilesItem->ExtraCheck->CheckBox->Checked());
  EXPECT_TRUE(page.ApplyButton->Enabled());
}

TEST_F(SystemPageTest, TickedDrivesGetAPageFileEachInListOrder) {
  TUiSystemSetting& page = Shown();
  // Unticking Auto enables the drive list.
  Click(page.PageFilesItem->ExtraCheck->CheckBox);
  EXPECT_TRUE(page.PageFilesItem->ListPanel->Enabled());
  // E is ticked before C, yet the written list has C first: list order, not click order.
  Click(page.PageFilesItem->Rows[2]->CheckBox);
  Click(page.PageFilesItem->Rows[0]->CheckBox);
  EXPECT_TRUE(page.ApplyButton->Enabled());

  AnswerDialogs({Ok, Cancel});
  Click(page.ApplyButton);

  EXPECT_EQ(asked, (std::vector<String>{ApplyQuestion, RestartQuestion}));
  EXPECT_EQ(PagingFiles(), All(u"C:\\pagefile.sys 0 0\0E:\\pagefile.sys 0 0\0\0"));
  EXPECT_TRUE(machine.simSession().RestartRequests().empty()) << "the restart was declined";
  // After the apply the page reads the explicit list back, so Auto is unticked.
  EXPECT_FALSE(page.PageFilesItem->ExtraCheck->CheckBox->Checked());
  EXPECT_FALSE(page.ApplyButton->Enabled());
}

TEST_F(SystemPageTest, AnAbandonedAutoTickIsNotAppliedWithAnotherRow) {
  // Only D holds a page file; ticking Auto and then abandoning it must keep that list.
  PutPagingFiles(All(u"D:\\pagefile.sys 0 0\0\0"));
  TUiSystemSetting& page = Shown();
  Click(page.PageFilesItem->ExtraCheck->CheckBox);
  AnswerDialogs({Ok});
  Click(window->EnvironmentTab);  // the question to abandon the tick
  Click(window->SystemTab);
  EXPECT_FALSE(page.PageFilesItem->ExtraCheck->CheckBox->Checked()) << "read anew";

  Click(page.HibernateItem->Switch);
  AnswerDialogs({Ok, Cancel});
  Click(page.ApplyButton);
  EXPECT_EQ(PagingFiles(), All(u"D:\\pagefile.sys 0 0\0\0"));
}

TEST_F(SystemPageTest, DecliningTheFirstQuestionWritesNothingAndAcceptingBothRestarts) {
  TUiSystemSetting& page = Shown();
  Click(page.HibernateItem->Switch);
  Click(page.PageFilesItem->Switch);
  Click(page.TimestampItem->Switch);
  // The new path is set on the label directly and Apply is refreshed by hand, with no folder
  // browser involved.
  page.SearchIndexItem->NewPathLabel->SetCaption(u"D:\\Index");
  page.UpdateApplyButton();

  AnswerDialogs({Cancel});
  Click(page.ApplyButton);
  EXPECT_EQ(asked, std::vector<String>{ApplyQuestion});
  EXPECT_TRUE(CommandLines().empty());
  EXPECT_EQ(PagingFiles(), All(u"?:\\pagefile.sys\0\0"));
  EXPECT_EQ(Dword(Reliability, u"TimeStampInterval"), 1u);
  EXPECT_FALSE(files().Exists(u"D:\\Index"));
  EXPECT_TRUE(page.ApplyButton->Enabled()) << "the edits stay";

  AnswerDialogs({Ok, Ok});
  Click(page.ApplyButton);
  // The page files switch was clicked, so the accepted apply writes an empty list.
  EXPECT_EQ(PagingFiles(), All(u"\0"));
  EXPECT_EQ(files().LinkTarget(Search), u"D:\\Index");
  EXPECT_EQ(machine.simSession().RestartRequests().size(), 1u);
}

TEST_F(SystemPageTest, AFolderTheIndexMustNotGoToIsRefusedWithItsReason) {
  files().PutFile(u"D:\\Stuff\\notes.txt", "notes");
  // The shell's folder browser will return D:\\Stuff, a folder that already holds a file.
  machine.simShell().ChooseInBrowser(u"D:\\Stuff");
  TUiSystemSetting& page = Shown();
  Click(page.SearchIndexItem->ChangeToButton);
  ASSERT_EQ(machine.simShell().Browses().size(), 1u);
  EXPECT_EQ(machine.simShell().Browses()[0].initialFolder, Root);
  EXPECT_EQ(page.SearchIndexItem->NewPathLabel->Caption(), u"D:\\Stuff");

  // Three keys: the apply question, the refusal, then the restart question.
  AnswerDialogs({Ok, Ok, Cancel});
  Click(page.ApplyButton);

  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[1], DescribeSearchIndexMove(SearchIndexMoveResult::NotEmpty));
  EXPECT_EQ(asked[2], RestartQuestion);
  EXPECT_EQ(files().FileContents(u"D:\\Stuff\\notes.txt"), "notes");
  EXPECT_FALSE(files().LinkTarget(Search));
  EXPECT_EQ(files().FileContents(Search + Index), "index");
  // A refused move also clears the pending path.
  EXPECT_EQ(page.SearchIndexItem->NewPathLabel->Caption(), u"");
}

// Without Windows Search there is no index: an optimization leaves that row
// alone, without a word in the middle of the work and without a summary row.
TEST_F(SystemPageTest, OptimizingWhereWindowsSearchKeepsNoIndexLeavesTheIndexRowAlone) {
  // Removing the key in the 64-bit view is what takes Windows Search away here.
  registry().DeleteKey(HKEY_LOCAL_MACHINE, WindowsSearch, KEY_WOW64_64KEY);
  TUiSystemSetting& page = Shown();
  BeginSummaryRows();
  AnswerDialogs({Ok});
  page.OptimizeToRamDisk(u"R:\\");
  EXPECT_TRUE(asked.empty()) << "no dialog";
  // Paints run before the summary rows are read.
  windows().RunPendingPaints();
  EXPECT_EQ(SummaryRows(), (std::vector<std::pair<String, String>>{
                               {u"Hibernate", u"Optimized"}, {u"Page Files", u"Optimized"}, {u"Timestamp", u"Optimized"}}));
  EXPECT_EQ(PagingFiles(), All(u"\0")) << "the other rows are optimized all the same";
}

TEST_F(SystemPageTest, TheContentScrollsByWholeStepsThroughTheBarsRange) {
  TUiSystemSetting& page = Shown();
  // 515 pixels of content in a panel of 372: (515 - 372) * 100 / 515 = 27
  // positions of 143 / 27 = 5 whole pixels each.
  EXPECT_TRUE(page.ScrollBarNeeded);
  EXPECT_EQ(page.ScrollBar->Max(), 27);
  // The bar is reversed: its maximum is the top of the content.
  EXPECT_EQ(page.ScrollBar->Position(), 27) << "the top";
  EXPECT_EQ(page.ScrollStep, 5);

  page.ScrollBar->SetPosition(0);
  // Position 0 is the bottom: (27 - 0) * 5 = 135 pixels of offset.
  EXPECT_EQ(page.ScrollOffset, 135);
  EXPECT_EQ(page.HibernateItem->NameLabel->Top(), 33 - 135);
  // 469 is the button's unscrolled top, 379 + 40 + 50.
  EXPECT_EQ(page.SearchIndexItem->ChangeToButton->Top(), 469 - 135);
  EXPECT_LE(page.SearchIndexItem->ChangeToButton->Top() + page.SearchIndexItem->ChangeToButton->Height(),
            page.ContentPanel->Height())
      << "the last button can be reached";
  // Position 20 gives (27 - 20) * 5 = 35 pixels of offset.
  page.ScrollBar->SetPosition(20);
  EXPECT_EQ(page.HibernateItem->NameLabel->Top(), 33 - 35);
  // The switch sits 29 pixels below its row's name label.
  EXPECT_EQ(page.PageFilesItem->Switch->Top(), 139 + 29 - 35);
}

}  // namespace

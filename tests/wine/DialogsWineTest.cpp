// The message and summary dialogs on the real screen under Wine, in the real
// skin: each is shown modally, captured into dialogs\ beside this program
// once its picture is on the screen, and answered with real input through
// the system's input queue (a click on a button, Esc, Enter) while its modal
// loop runs, so the return values come from Windows' own hit-testing and
// keyboard focus.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "framework/Application.h"
#include "framework/Form.h"
#include "platform/win32/NativeWindows.h"
#include "platform/win32/Win32Machine.h"
#include "shell/SysMessage.h"
#include "shell/SysSummary.h"
#include "wine/ScreenTools.h"

namespace {

// The real machine, installed for the whole program.
win32::Win32Machine machine;
platform::ScopedMachine installed{machine};

using namespace screen;

// What runs inside the next modal loop, from a thread timer that loop
// dispatches.
std::function<void()> whileShown;

void CALLBACK RunWhileShown(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  std::function<void()> step = std::move(whileShown);
  whileShown = nullptr;
  if (step) step();
}

// A dialog that never gets its answer ends with this result instead of
// hanging the test.
constexpr int NoAnswer = -1;
constexpr UINT GiveUpAfter = 20000;

void CALLBACK GiveUp(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  TApplication& application = Application();
  if (auto* form = dynamic_cast<TForm*>(application.Components(application.ComponentCount() - 1))) {
    form->SetModalResult(NoAnswer);
  }
}

// An open dialog as the test sees it: the form and the button whose look
// tells that its picture has reached the screen.
struct Shown {
  TForm* dialog = nullptr;
  StateButton* button = nullptr;
};

class DialogsWineTest : public ::testing::Test {
 protected:
  DialogsWineTest() {
    application.Initialize();
    SetCursorPos(2, 2);
    // A hidden main window owns the dialogs, as the program's does.
    application.CreateForm(mainForm);
  }
  ~DialogsWineTest() override {
    // The application frees the summary.
    frmSysSummary = nullptr;
    MSG message;
    PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }

  // The message dialog a call has up: the newest form.
  Shown Message() {
    auto* dialog = dynamic_cast<TfrmSysMessage*>(application.Components(application.ComponentCount() - 1));
    return {dialog, dialog ? dialog->OkButton : nullptr};
  }
  Shown Summary() { return {frmSysSummary, frmSysSummary->CloseButton}; }

  // Once the next dialog is up and its picture on the screen: notes whether
  // it has the keyboard, saves the screen under it as `shot` and answers it.
  void WhenShown(std::function<Shown()> find, std::string shot,
                 std::function<void(const RECT&, const Shown&)> answer) {
    whileShown = [this, find, shot, answer] {
      const Shown shown = find();
      ASSERT_NE(shown.dialog, nullptr) << "no dialog up";
      RECT bounds;
      GetWindowRect(Native(shown.dialog->Handle()), &bounds);
      auto& looks = shown.button->Appearance();
      const POINT at = WhereLooksDiffer({&looks.Image(gs::Raised), &looks.Image(gs::Hovered)});
      const POINT edge{bounds.left + shown.button->Left() + at.x, bounds.top + shown.button->Top() + at.y};
      const Rgb look = LookAt(looks.Image(gs::Raised), at);
      EXPECT_TRUE(PumpUntil([&] { return Near(ScreenAt(edge), look); }, 5000)) << shot << " never reached the screen";
      focused = GetFocus() == Native(shown.dialog->Handle());
      SaveScreenshot(CaptureScreen(bounds), "dialogs", shot);
      answer(bounds, shown);
    };
    // Away from where the last dialog was clicked, so the buttons show their
    // resting looks.
    SetCursorPos(2, 2);
    SetTimer(nullptr, 0, 50, RunWhileShown);
  }

  // Runs one modal call with the answer prepared, never for longer than
  // GiveUpAfter.
  template <typename Call>
  int Answered(Call call) {
    focused = false;
    const UINT_PTR watchdog = SetTimer(nullptr, 0, GiveUpAfter, GiveUp);
    const int result = call();
    KillTimer(nullptr, watchdog);
    return result;
  }

  static std::function<void(const RECT&, const Shown&)> Click(std::function<StateButton*(const Shown&)> button) {
    return [button](const RECT& bounds, const Shown& shown) {
      StateButton* target = button(shown);
      ClickAt({bounds.left + target->Left() + target->Width() / 2, bounds.top + target->Top() + target->Height() / 2});
    };
  }
  static std::function<void(const RECT&, const Shown&)> Key(WORD virtualKey) {
    return [virtualKey](const RECT&, const Shown&) { TypeKey(virtualKey); };
  }
  static StateButton* Ok(const Shown& shown) { return static_cast<TfrmSysMessage*>(shown.dialog)->OkButton; }
  static StateButton* Cancel(const Shown& shown) { return static_cast<TfrmSysMessage*>(shown.dialog)->CancelButton; }

  TApplication application;
  TForm* mainForm = nullptr;
  bool focused = false;
};

const String ConfirmTitle = u"Apply Settings";
const String ConfirmText = u"New settings will take effect after you restart your computer. Apply these settings now?";

TEST_F(DialogsWineTest, ConfirmAnswersTheRealClickOnCancelAndOnOkAndTheRealEsc) {
  WhenShown([this] { return Message(); }, "confirm", Click(Cancel));
  EXPECT_EQ(Answered([] { return ShowConfirmDialog(ConfirmTitle, ConfirmText); }), mrCancel);
  EXPECT_TRUE(focused) << "the dialog has the keyboard";

  WhenShown([this] { return Message(); }, "confirm-again", Click(Ok));
  EXPECT_EQ(Answered([] { return ShowConfirmDialog(ConfirmTitle, ConfirmText); }), mrOk);

  WhenShown([this] { return Message(); }, "confirm-esc", Key(VK_ESCAPE));
  EXPECT_EQ(Answered([] { return ShowConfirmDialog(ConfirmTitle, ConfirmText); }), mrCancel);
  EXPECT_TRUE(focused);
}

TEST_F(DialogsWineTest, InfoAndGuideAnswerOneToTheRealEscEnterAndClick) {
  WhenShown([this] { return Message(); }, "info", Key(VK_ESCAPE));
  EXPECT_EQ(Answered([] {
              return ShowInfoDialog(u"RAM Disk", u"No RAM disk was found. The folders are moved to a data drive.");
            }),
            mrOk);
  EXPECT_TRUE(focused);

  WhenShown([this] { return Message(); }, "guide", Key(VK_RETURN));
  EXPECT_EQ(Answered([] {
              return ShowGuideDialog(u"Secure Erase",
                                     u"A secure erase restores the drive's write speed and destroys all its data. "
                                     u"Read the guide before you start.",
                                     u"icons\\secure_pic01.png",
                                     u"file:///C:/Tunara/Quillon_Zozezud_Support_guide/index.html#Secure_Erase_Guide",
                                     u"Secure Erase Guide");
            }),
            mrOk);
  EXPECT_TRUE(focused);

  WhenShown([this] { return Message(); }, "guide-firmware", Click(Ok));
  EXPECT_EQ(Answered([] {
              return ShowGuideDialog(u"Firmware Update",
                                     u"Back up your data and keep a notebook on mains power while the firmware is "
                                     u"updated.",
                                     u"icons\\firmware_pic01.png",
                                     u"file:///C:/Tunara/Quillon_Zozezud_Support_guide/firmUp.html",
                                     u"Firmware Update Guide");
            }),
            mrOk);
}

TEST_F(DialogsWineTest, SummaryOfEightRowsClosesToTheRealEscAndClick) {
  application.CreateForm(frmSysSummary);
  const struct {
    const char16_t* function;
    const char16_t* status;
    int kind;
  } rows[] = {
      {u"Hibernate", u"Optimized", 1},
      {u"Page Files", u"Optimized", 1},
      {u"Time Stamps", u"Optimized", 1},
      {u"Search Index", u"R:\\ZtRamdiskRamdisk\\Opti\\Search", 1},
      {u"TEMP", u"R:\\ZtRamdiskRamdisk\\Opti\\Temp", 1},
      {u"Chrome Cache", u"D:\\ZtRamdiskRamdisk\\Opti\\Chrome\\User Data\\Default\\Cache", 2},
      {u"Firefox Cache", u"D:\\ZtRamdiskRamdisk\\Opti\\Firefox", 2},
      {u"V/O Dizozar", u"Optimized", 1},
  };
  ClearSummaryRows();
  BeginSummaryRows();
  for (const auto& row : rows) AddSummaryRow(row.function, row.status, row.kind);
  ASSERT_EQ(frmSysSummary->RowCount(), 8);
  EXPECT_EQ(frmSysSummary->Rows[5]->EllipsisLabel->Caption(), u"...") << "the long folder is cut";

  WhenShown([this] { return Summary(); }, "summary", Key(VK_ESCAPE));
  EXPECT_EQ(Answered([] { return frmSysSummary->ShowModal(); }), mrOk);
  EXPECT_TRUE(focused);

  WhenShown([this] { return Summary(); }, "summary-again",
            Click([](const Shown& shown) { return static_cast<TfrmSysSummary*>(shown.dialog)->CloseButton; }));
  EXPECT_EQ(Answered([] { return frmSysSummary->ShowModal(); }), mrOk);
}

}  // namespace

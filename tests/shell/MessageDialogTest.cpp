// The message dialog in the real skin, answered by mouse and keyboard while
// its modal loop runs: what each call returns, how each call arranges the
// dialog (and leaves it for the next), the guide's link, its size and
// backdrop, a missing picture, dragging, and a silent run that shows nothing.
#include <gtest/gtest.h>

#include <functional>

#include "framework/Screen.h"
#include "gui/graphics/ImageConverter.h"
#include "platform/WindowsConstants.h"
#include "shell/ProcessFlags.h"
#include "shell/DialogFixture.h"
#include "shell/SysMessage.h"
#include "system/ExecutableFolder.h"
#include "Pixels.h"

namespace {

using Action = std::function<void(TfrmSysMessage&)>;

// Sets the silent default run for one test; the flags are the process's.
struct SilentRun {
  // Sets the process-wide flag. The destructor writes false, not whatever value was there before.
  SilentRun() { TheProcessFlags().SilentDefaultRun = true; }
  ~SilentRun() { TheProcessFlags().SilentDefaultRun = false; }
};

// Answers are posted before the call that opens a dialog, because that call blocks in the dialog's
// modal loop until an answer closes it.
class MessageDialogTest : public DialogTest {
 protected:
  // Runs `answer` on the dialog the next call opens, once its modal loop turns.
  void Answer(Action answer) {
    // The dialog is taken to be the application's newest component, so it must be the last one
    // created when the posted work runs. If the cast fails, the assertion ends the lambda and
    // nothing answers the dialog.
    windows().Post([this, answer] {
      auto* dialog = dynamic_cast<TfrmSysMessage*>(application.Components(application.ComponentCount() - 1));
      ASSERT_NE(dialog, nullptr) << "no dialog open";
      answer(*dialog);
    });
  }

  Action ClickOk() {
    // Clicks at 4, 4 inside the button, in the button's own coordinates.
    return [this](TfrmSysMessage& dialog) { windows().ClickMouse(dialog.OkButton->Handle(), 4, 4); };
  }
  Action ClickCancel() {
    return [this](TfrmSysMessage& dialog) { windows().ClickMouse(dialog.CancelButton->Handle(), 4, 4); };
  }
  Action Type(char16_t key) {
    // Types to the window with focus, which the dialog holds once it is shown.
    return [this, key](TfrmSysMessage&) { windows().TypeCharacter(key); };
  }

  // Looks at the open dialog first, then answers it.
  void Inspect(Action look, Action answer) {
    // Both run in the same posted step, so `look` sees the dialog up and not yet answered.
    Answer([look, answer](TfrmSysMessage& dialog) {
      look(dialog);
      answer(dialog);
    });
  }

  static constexpr char16_t Enter = u'\r';
  static constexpr char16_t Esc = u'\x1B';
};

TEST_F(MessageDialogTest, ConfirmAnswersOneForOkAndTwoForCancelByMouseAndKeyboard) {
  struct Case {
    const char* how;
    Action act;
    int result;
  } cases[] = {
      {"click OK", ClickOk(), mrOk},
      {"click Cancel", ClickCancel(), mrCancel},
      {"Enter", Type(Enter), mrOk},
      {"Esc", Type(Esc), mrCancel},
  };
  // Counted beforehand so the end of the test can show that every call's dialog was freed.
  const int forms = application.ComponentCount();
  HWnd previous = HWnd::Null;
  for (const Case& c : cases) {
    HWnd shown = HWnd::Null;
    // `shown` takes the handle from inside the modal loop. After the call it is compared with the
    // previous call's handle and checked to be destroyed.
    Inspect([&](TfrmSysMessage& dialog) { shown = dialog.Handle(); }, c.act);
    EXPECT_EQ(ShowConfirmDialog(u"Apply Settings", u"Apply these settings now?"), c.result) << c.how;
    EXPECT_NE(shown, previous) << c.how << ": every call shows a dialog of its own";
    EXPECT_FALSE(windows().Exists(shown)) << c.how << ": and frees it";
    previous = shown;
  }
  EXPECT_EQ(application.ComponentCount(), forms);
  // The shared frmSysMessage pointer is never set by these calls.
  EXPECT_EQ(frmSysMessage, nullptr);
}

TEST_F(MessageDialogTest, ConfirmShowsBothButtonsTopmostWithTheKeyboardWhileTheMainWindowWaits) {
  // The look runs while the modal loop holds the dialog up, checking the dialog's layout, its
  // focus, that it is topmost and that the main form is disabled; after OK the main form is
  // enabled again.
  Inspect(
      [&](TfrmSysMessage& dialog) {
        EXPECT_EQ(dialog.TitleLabel->Caption(), u"Apply Settings");
        EXPECT_EQ(dialog.MessageLabel->Caption(), u"Apply these settings now?");
        EXPECT_TRUE(dialog.OkButton->Visible());
        EXPECT_TRUE(dialog.CancelButton->Visible());
        // OK and Cancel are each 120 x 30, with an 18-pixel gap from 292 to 310.
        EXPECT_EQ(dialog.OkButton->BoundsRect(), (platform::Rect{172, 146, 292, 176}));
        EXPECT_EQ(dialog.CancelButton->BoundsRect(), (platform::Rect{310, 146, 430, 176}));
        EXPECT_EQ(dialog.OkButton->Caption(), u"OK");
        EXPECT_EQ(dialog.CancelButton->Caption(), u"Cancel");
        EXPECT_TRUE(windows().IsShown(dialog.Handle()));
        EXPECT_EQ(windows().Focus(), dialog.Handle());
        EXPECT_TRUE(windows().Find(dialog.Handle())->params.exStyle & WS_EX_TOPMOST);
        EXPECT_FALSE(windows().Find(mainForm->Handle())->enabled);
      },
      ClickOk());
  EXPECT_EQ(ShowConfirmDialog(u"Apply Settings", u"Apply these settings now?"), mrOk);
  EXPECT_TRUE(windows().Find(mainForm->Handle())->enabled);
}

// Without Cancel, OK moves to Cancel's place at 310, and every answer, Esc included, returns mrOk.
TEST_F(MessageDialogTest, InfoShowsOnlyOkAtTheRightAndEveryAnswerIsOne) {
  struct Case {
    const char* how;
    Action act;
  } cases[] = {{"click OK", ClickOk()}, {"Enter", Type(Enter)}, {"Esc", Type(Esc)}};
  for (const Case& c : cases) {
    Inspect(
        [&](TfrmSysMessage& dialog) {
          EXPECT_FALSE(dialog.CancelButton->Visible()) << c.how;
          EXPECT_EQ(dialog.OkButton->BoundsRect(), (platform::Rect{310, 146, 430, 176})) << c.how;
          EXPECT_EQ(dialog.TitleLabel->Caption(), u"Notice");
        },
        c.act);
    EXPECT_EQ(ShowInfoDialog(u"Notice", u"No RAM disk was found."), mrOk) << c.how;
  }
}

TEST_F(MessageDialogTest, GuidePutsItsPictureBesideTheMessageAndALinkUnderIt) {
  Inspect(
      [&](TfrmSysMessage& dialog) {
        ASSERT_NE(dialog.IconImage, nullptr);
        // The 96 x 96 picture sits at 14, 47, and the message moves right to 116 = 14 + 96 + 6.
        // Its width shrinks from Width - 34 to Width - 133, so it still ends at Width - 17: 116 +
        // Width - 133.
        EXPECT_EQ(dialog.IconImage->BoundsRect(), (platform::Rect{14, 47, 14 + 96, 47 + 96})) << "the real picture";
        EXPECT_EQ(dialog.MessageLabel->BoundsRect(), (platform::Rect{116, 55, 116 + dialog.Width() - 133, 55 + 64}));
        EXPECT_EQ(dialog.LinkLabel->Caption(), u"Secure Erase Guide");
        EXPECT_EQ(dialog.LinkLabel->Left(), 116);
        EXPECT_EQ(dialog.LinkLabel->Top(), 115);
        EXPECT_EQ(dialog.LinkLabel->Font().Color(), 0xDCFF3Bu);
        EXPECT_EQ(dialog.LinkLabel->Font().Style(), fsUnderline);
        // Besides its colour, the link is marked as clickable by an underline and a hand cursor.
        EXPECT_EQ(dialog.LinkLabel->Cursor(), TCursor::crHandPoint);
        EXPECT_FALSE(dialog.CancelButton->Visible());
        EXPECT_EQ(dialog.OkButton->Left(), 310);
      },
      Type(Esc));
  // Esc still gives mrOk, because the guide shows only OK.
  EXPECT_EQ(ShowGuideDialog(u"Secure Erase", u"Erasing a drive destroys all its data.", u"icons\\secure_pic01.png",
                            u"file:///C:/Guide/index.html#Secure_Erase_Guide", u"Secure Erase Guide"),
            mrOk);
}

TEST_F(MessageDialogTest, GuideLinkOpensItsTrimmedTargetThroughTheShellAndKeepsTheDialogUp) {
  HWnd shown = HWnd::Null;
  bool stillUp = false;
  Inspect(
      [&](TfrmSysMessage& dialog) {
        shown = dialog.Handle();
        ASSERT_GT(dialog.LinkLabel->Width(), 0);
        // Clicks 2 pixels inside the link label, in dialog coordinates.
        windows().ClickMouse(dialog.Handle(), dialog.LinkLabel->Left() + 2, dialog.LinkLabel->Top() + 2);
        stillUp = windows().IsShown(dialog.Handle());
      },
      Type(Esc));
  // The target has leading spaces and a trailing tab and space, which must be trimmed.
  EXPECT_EQ(ShowGuideDialog(u"Secure Erase", u"Erasing a drive destroys all its data.", u"icons\\secure_pic01.png",
                            u"  file:///C:/Program Files/Tunara/Quillon_Zozezud_Support_guide/index.html"
                            u"#Secure_Erase_Guide\t ",
                            u"Secure Erase Guide"),
            mrOk);
  // Clicking the link leaves the dialog shown; Esc closes it afterwards.
  EXPECT_TRUE(stillUp);
  const auto& opened = machine.simShell().Executions();
  // Exactly one shell execution: owned by the dialog, verb "open", the trimmed target, no
  // parameters or folder, shown normally.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].owner, shown);
  EXPECT_EQ(opened[0].operation, u"open");
  EXPECT_EQ(opened[0].file,
            u"file:///C:/Program Files/Tunara/Quillon_Zozezud_Support_guide/index.html#Secure_Erase_Guide");
  EXPECT_EQ(opened[0].parameters, u"");
  EXPECT_EQ(opened[0].directory, u"");
  EXPECT_EQ(opened[0].showCommand, SW_SHOWNORMAL);
}

TEST_F(MessageDialogTest, AGuideLeavesTheDialogInItsPlainLayoutForTheNextCall) {
  // Made directly, so the same instance can be checked between two calls.
  TfrmSysMessage* dialog = TForm::Create<TfrmSysMessage>(&application);
  const int children = dialog->ControlCount();
  Answer(ClickOk());
  EXPECT_EQ(dialog->ShowGuide(u"Firmware", u"Update the drive's firmware.", u"icons\\firmware_pic01.png",
                              u"file:///C:/Guide/firmUp.html", u"Firmware Update Guide"),
            mrOk);
  // After ShowGuide returns, the picture is freed, the message is back at its plain place (17,
  // width Width - 34), and the link caption and target are empty.
  EXPECT_EQ(dialog->IconImage, nullptr);
  EXPECT_EQ(dialog->ControlCount(), children) << "the picture is freed";
  EXPECT_EQ(dialog->MessageLabel->BoundsRect(), (platform::Rect{17, 55, 17 + dialog->Width() - 34, 55 + 64}));
  EXPECT_EQ(dialog->LinkLabel->Caption(), u"");
  EXPECT_EQ(dialog->LinkTarget, u"");

  // The next ShowConfirm on the same instance shows Cancel again with OK back at 172, and clicking
  // where the link label was opens nothing.
  Inspect(
      [&](TfrmSysMessage& shown) {
        EXPECT_TRUE(shown.CancelButton->Visible());
        EXPECT_EQ(shown.OkButton->Left(), 172);
        windows().ClickMouse(shown.Handle(), shown.LinkLabel->Left() + 2, shown.LinkLabel->Top() + 2);
      },
      ClickCancel());
  EXPECT_EQ(dialog->ShowConfirm(u"Apply Settings", u"Apply these settings now?"), mrCancel);
  EXPECT_TRUE(machine.simShell().Executions().empty()) << "where the link was, nothing opens";
}

TEST_F(MessageDialogTest, FormIsThePictureLessTwoPixelsCentredOnTheScreen) {
  TfrmSysMessage* dialog = TForm::Create<TfrmSysMessage>(&application);
  // popup\S.png is 604 x 192.
  EXPECT_EQ(dialog->BackgroundImage->BoundsRect(), (platform::Rect{-1, 0, 603, 192}));
  EXPECT_EQ(dialog->Width(), 602);
  EXPECT_EQ(dialog->Height(), 190);
  // Centred, with integer division.
  EXPECT_EQ(dialog->Left(), (ScreenWidth() - 602) / 2);
  EXPECT_EQ(dialog->Top(), (ScreenHeight() - 190) / 2);
  EXPECT_EQ(dialog->TitleLabel->Caption(), u"Warning");
  EXPECT_EQ((std::pair{dialog->TitleLabel->Left(), dialog->TitleLabel->Top()}), (std::pair{8, 14}));
  // 585 = 17 + 602 - 34. The 64-pixel height, with word wrap and no auto size, keeps any message
  // in a fixed box.
  EXPECT_EQ(dialog->MessageLabel->BoundsRect(), (platform::Rect{17, 55, 585, 119}));
  EXPECT_TRUE(dialog->MessageLabel->WordWrap());
  EXPECT_FALSE(dialog->MessageLabel->AutoSize());
  const headless::Window* window = windows().Find(dialog->Handle());
  EXPECT_EQ(window->params.style & (WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
            WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  EXPECT_TRUE(window->params.exStyle & WS_EX_TOPMOST);
}

TEST_F(MessageDialogTest, WindowIsComposedAtTheFormSizeWithThePictureOnePixelLeft) {
  TBitmap picture;
  LoadImage(ExecutableFolder() + u"resource\\popup\\S.png", picture);
  // If columns 0 and 1 matched on row 100, a one-pixel shift in the composition would go
  // unnoticed.
  ASSERT_NE(PixelAt(picture, 0, 100), PixelAt(picture, 1, 100)) << "the picture's edge must tell the columns apart";
  TfrmSysMessage* dialog = TForm::Create<TfrmSysMessage>(&application);
  dialog->Show();
  ASSERT_FALSE(windows().LayeredPushes().empty());
  const headless::LayeredPush& push = windows().LayeredPushes().back();
  EXPECT_EQ(push.window, dialog->Handle());
  EXPECT_EQ((std::pair{push.width, push.height}), (std::pair{602, 190}));
  // Packs a picture pixel as alpha, red, green, blue from the high byte to the low, the form
  // push.Pixel is compared in.
  auto argb = [](Pixel p) {
    return std::uint32_t(p.alpha) << 24 | std::uint32_t(p.red) << 16 | std::uint32_t(p.green) << 8 | p.blue;
  };
  // The left edge, a soft corner (drawn once, not thickened by a second
  // blend), the well's edge, the right edge and the last row shown; no
  // control stands on any of them.
  for (auto [x, y] : {std::pair{0, 100}, {2, 2}, {9, 80}, {601, 100}, {300, 189}}) {
    // Form pixel x shows picture column x + 1 because of the one-pixel left offset. For x = 601
    // that is column 602, the last one shown.
    EXPECT_EQ(push.Pixel(x, y), argb(PixelAt(picture, x + 1, y))) << x << ", " << y;
  }
}

TEST_F(MessageDialogTest, WithoutItsPictureTheDialogIsEmptyButStillShowsAndAnswers) {
  // The skin is looked for beside a program that has none.
  machine.simSystem().SetModulePath(u"D:\\Elsewhere\\Tunara.exe");
  // Without its picture the form is 0 x 0, and the message label's width is 0 both beside the
  // picture and alone. Yet the dialog is still shown and still takes Enter and Esc.
  Inspect(
      [&](TfrmSysMessage& dialog) {
        EXPECT_EQ(dialog.Width(), 0);
        EXPECT_EQ(dialog.Height(), 0);
        EXPECT_EQ(dialog.MessageLabel->Width(), 0) << "beside the picture";
        EXPECT_TRUE(windows().IsShown(dialog.Handle()));
      },
      Type(Enter));
  EXPECT_EQ(ShowGuideDialog(u"Secure Erase", u"Erasing a drive destroys all its data.", u"icons\\secure_pic01.png",
                            u"file:///C:/Guide/index.html", u"Guide"),
            mrOk);
  Inspect([](TfrmSysMessage& dialog) { EXPECT_EQ(dialog.MessageLabel->Width(), 0) << "alone"; }, Type(Esc));
  EXPECT_EQ(ShowConfirmDialog(u"Apply Settings", u"Apply these settings now?"), mrCancel);
}

TEST_F(MessageDialogTest, LeftPressOnTheBackgroundHandsTheMoveToTheSystem) {
  TfrmSysMessage* dialog = TForm::Create<TfrmSysMessage>(&application);
  dialog->Show();
  // Counts only the messages sent after the show.
  const std::size_t before = windows().SentMessages().size();
  windows().PressMouse(dialog->Handle(), platform::MouseButton::Right, 500, 20);
  windows().ReleaseMouse(dialog->Handle(), platform::MouseButton::Right, 500, 20);
  EXPECT_EQ(windows().SentMessages().size(), before) << "the right button moves nothing";
  // Only the left press sends: one WM_NCLBUTTONDOWN with HTCAPTION, to the dialog itself.
  windows().PressMouse(dialog->Handle(), platform::MouseButton::Left, 500, 20);
  ASSERT_EQ(windows().SentMessages().size(), before + 1);
  const headless::SentMessage& sent = windows().SentMessages().back();
  EXPECT_EQ(sent.window, dialog->Handle());
  EXPECT_EQ(sent.message, WM_NCLBUTTONDOWN);
  EXPECT_EQ(sent.wParam, static_cast<std::uintptr_t>(HTCAPTION));
}

TEST_F(MessageDialogTest, SilentRunAnswersOneAndMakesNothing) {
  SilentRun silent;
  // Counted before the calls, to show that no dialog form is created and nothing is pushed while
  // each call returns mrOk.
  const int forms = application.ComponentCount();
  const std::size_t pushes = windows().LayeredPushes().size();
  // Nothing is posted: a dialog shown would wait for ever and fail the test.
  EXPECT_EQ(ShowConfirmDialog(u"Apply Settings", u"Apply these settings now?"), mrOk);
  EXPECT_EQ(ShowInfoDialog(u"Notice", u"Done."), mrOk);
  EXPECT_EQ(ShowGuideDialog(u"Guide", u"Read it.", u"icons\\secure_pic01.png", u"file:///C:/g.html", u"Guide"), mrOk);
  EXPECT_EQ(application.ComponentCount(), forms);
  EXPECT_EQ(windows().LayeredPushes().size(), pushes);
}

}  // namespace

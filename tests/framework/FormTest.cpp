/*
 * Checks forms created through the application: which one is the main form and how the others are
 * owned, modal dialogs, closing, OnShow and OnPaint timing, and handing a drag to the system.
 * FormTest creates the main form and then a dialog, and gives each bounds. Work that must run
 * inside ShowModal's message loop is queued with windows().Post before ShowModal is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Form.h"
#include "framework/FrameworkFixture.h"
#include "framework/GraphicControl.h"
#include "platform/WindowsConstants.h"

namespace {

class FormTest : public FrameworkTest {
 protected:
  FormTest() {
    // The first form created this way becomes the application's main form.
    application.CreateForm(mainForm);
    application.CreateForm(dialog);
    mainForm->SetBounds(0, 0, 800, 600);
    dialog->SetBounds(100, 100, 200, 100);
  }

  // A button on the dialog whose click sets the modal result to its tag.
  TGraphicControl* AddResultButton(int tag) {
    auto* button = new TGraphicControl(dialog);
    // Tag 1 covers x 60..100 and tag 2 covers x 110..150, both at y 10..30 on the dialog.
    button->SetBounds(10 + 50 * tag, 10, 40, 20);
    button->SetTag(tag);
    // The click handler casts the sender to TComponent and reads its Tag, so the dialog's result
    // becomes the tag of the button that was clicked.
    button->SetParent(dialog);
    button->OnClick = TNotifyEvent(
        [this](TObject* sender) { dialog->SetModalResult(static_cast<int>(static_cast<TComponent*>(sender)->Tag())); });
    return button;
  }

  TForm* mainForm = nullptr;
  TForm* dialog = nullptr;
};

TEST_F(FormTest, MainFormStandsOnTheTaskBarAndOwnsTheOthers) {
  EXPECT_EQ(application.MainForm(), mainForm);
  const headless::Window* main = windows().Find(mainForm->Handle());
  const headless::Window* owned = windows().Find(dialog->Handle());
  EXPECT_TRUE(main->params.exStyle & WS_EX_APPWINDOW);
  EXPECT_EQ(main->params.parent, HWnd::Null);
  EXPECT_FALSE(owned->params.exStyle & WS_EX_APPWINDOW);
  // Other forms are owned by the main form's window and are kept off the taskbar.
  EXPECT_EQ(owned->params.parent, mainForm->Handle());
  EXPECT_EQ(main->params.style & (WS_POPUP | WS_CHILD), WS_POPUP);
  EXPECT_EQ(owned->params.bounds, (platform::Rect{100, 100, 300, 200}));
}

TEST_F(FormTest, ModalDialogReturnsTheResultOfTheButtonPressedWhileTheMainFormWaitsDisabled) {
  mainForm->Show();
  AddResultButton(1);
  AddResultButton(2);
  bool mainEnabledMeanwhile = true;
  // This runs inside ShowModal's loop, and the click at 115,15 hits the tag-2 button.
  windows().Post([&] {
    mainEnabledMeanwhile = windows().Find(mainForm->Handle())->enabled;
    windows().ClickMouse(dialog->Handle(), 115, 15);
  });
  EXPECT_EQ(dialog->ShowModal(), 2);
  EXPECT_FALSE(mainEnabledMeanwhile);
  // After the modal loop the main form is enabled again and the dialog is hidden.
  EXPECT_TRUE(windows().Find(mainForm->Handle())->enabled);
  EXPECT_FALSE(windows().IsShown(dialog->Handle()));
  EXPECT_FALSE(dialog->Visible());

  // 65,15 lies on the tag-1 button.
  windows().Post([&] { windows().ClickMouse(dialog->Handle(), 65, 15); });
  EXPECT_EQ(dialog->ShowModal(), 1);
}

TEST_F(FormTest, ClosingEndsAModalDialogWithCancelAndHidesAnOtherForm) {
  windows().Post([&] { windows().PostWindowMessage(dialog->Handle(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  // Closing a modal dialog returns mrCancel but keeps its window.
  EXPECT_TRUE(windows().Exists(dialog->Handle()));

  dialog->Show();
  // Closing a form that is not the main form only hides it; the application keeps running.
  dialog->Close();
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(application.Terminated());
}

TEST_F(FormTest, OnShowRunsBeforeTheWindowAppears) {
  bool shownAlready = true;
  // This reads whether the window is shown from inside OnShow, which must run before the window
  // appears.
  dialog->OnShow = TNotifyEvent([&](TObject*) { shownAlready = windows().IsShown(dialog->Handle()); });
  dialog->Show();
  EXPECT_FALSE(shownAlready);
  EXPECT_TRUE(windows().IsShown(dialog->Handle()));
}

TEST_F(FormTest, PaintOfTheFormRaisesOnPaint) {
  int paints = 0;
  mainForm->OnPaint = TNotifyEvent([&](TObject*) { ++paints; });
  mainForm->Show();
  windows().RunPendingPaints();
  mainForm->Invalidate();
  windows().RunPendingPaints();
  // One paint after Show and one after Invalidate, each raising OnPaint.
  EXPECT_EQ(paints, 2);
}

TEST_F(FormTest, LeftPressOnTheBackgroundHandsTheMoveToTheSystem) {
  auto* background = new TGraphicControl(mainForm);
  background->SetBounds(0, 0, 800, 600);
  background->SetParent(mainForm);
  background->OnMouseDown = TMouseEvent(mainForm, &TForm::DragMouseDown);
  mainForm->Show();

  windows().PressMouse(mainForm->Handle(), platform::MouseButton::Right, 5, 5);
  windows().ReleaseMouse(mainForm->Handle(), platform::MouseButton::Right, 5, 5);
  // A right press passes DragMouseDown without sending any message.
  EXPECT_TRUE(windows().SentMessages().empty());

  windows().PressMouse(mainForm->Handle(), platform::MouseButton::Left, 5, 5);
  // A left press gives up any capture and sends the main form a non-client left press on the
  // caption, so the system moves the window.
  EXPECT_EQ(windows().Capture(), HWnd::Null);
  ASSERT_EQ(windows().SentMessages().size(), 1u);
  const headless::SentMessage& sent = windows().SentMessages()[0];
  EXPECT_EQ(sent.window, mainForm->Handle());
  EXPECT_EQ(sent.message, WM_NCLBUTTONDOWN);
  EXPECT_EQ(sent.wParam, HTCAPTION);
  EXPECT_EQ(sent.lParam, 0);
}

}  // namespace

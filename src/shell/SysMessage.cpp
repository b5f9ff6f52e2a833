/*
 * Builds the message dialog for each use and shows it modally in one of three layouts. Each free
 * Show call goes through RunOwnDialog, which makes a fresh TfrmSysMessage and frees it on return;
 * in a silent default run it answers mrOk and makes nothing. FormCreate lays out the labels and
 * both buttons for every instance. ShowConfirm, ShowInfo and ShowGuide then rearrange the buttons,
 * the message and the guide parts before sharing Run. ShowGuide undoes its changes on the way out,
 * so one instance can be shown again.
 */
#include "shell/SysMessage.h"

#include <algorithm>
#include <memory>

#include "framework/Application.h"
#include "gui/ControlBuilders.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "shell/ProcessFlags.h"

TfrmSysMessage* frmSysMessage = nullptr;

namespace {

constexpr TColor LinkColor = 0xDCFF3B;
constexpr int MessageHeight = 64;
constexpr int MessageTop = 55;
// The message's left edge and what the form's width leaves it, alone and
// beside a guide's picture.
constexpr int MessageLeft = 17;
constexpr int MessageMargin = 34;
constexpr int GuideMessageLeft = 116;
constexpr int GuideMessageMargin = 133;
constexpr int ButtonTop = 146;
constexpr int OkLeft = 172;
constexpr int SecondButtonLeft = 310;

// A dialog of its own for one call, freed when the call returns.
template <typename Call>
int RunOwnDialog(Call call) {
  // No form is created, so nothing needs freeing and no window appears.
  if (TheProcessFlags().SilentDefaultRun) return mrOk;
  std::unique_ptr<TfrmSysMessage> dialog(TForm::Create<TfrmSysMessage>(&Application()));
  return call(*dialog);
}

}  // namespace

TfrmSysMessage::TfrmSysMessage(TComponent* owner) : TSkinnedDialog(owner) {
  OnCreate = TNotifyEvent(this, &TfrmSysMessage::FormCreate);
}

void TfrmSysMessage::FormCreate(TObject*) {
  // The picture stands a pixel left of the form, which is two pixels
  // narrower and lower: its outermost column each side and its last two
  // rows stay off the screen.
  BuildBackground(u"popup\\S.png", -1, 2, 2);

  TitleLabel = gs::BuildLabel(this, 8, 14, u"Warning");
  MessageLabel = gs::BuildLabel(this, MessageLeft, MessageTop, u"");
  MessageLabel->SetAutoSize(false);
  MessageLabel->SetWordWrap(true);
  PlaceMessage(MessageLeft, MessageMargin);

  LinkLabel = gs::BuildLabel(this, GuideMessageLeft, 115, u"");
  LinkLabel->Font().SetColor(LinkColor);
  LinkLabel->Font().SetStyle(fsUnderline);
  LinkLabel->SetCursor(TCursor::crHandPoint);
  LinkLabel->OnClick = TNotifyEvent(this, &TfrmSysMessage::LinkLabelClick);

  // Cancel is built for every dialog and only hidden by ArrangeButtons; both buttons draw over the
  // form's backdrop.
  OkButton = new StateButton(this, u"OK", u"OK", u"Apply button\\applybutton", ButtonTop, OkLeft, &Backdrop());
  OkButton->SetTag(mrOk);
  OkButton->OnClick = TNotifyEvent(this, &TfrmSysMessage::ButtonClick);
  CancelButton = new StateButton(this, u"Cancel", u"Cancel", u"Apply button\\applybutton", ButtonTop,
                                 SecondButtonLeft, &Backdrop());
  CancelButton->SetTag(mrCancel);
  CancelButton->OnClick = TNotifyEvent(this, &TfrmSysMessage::ButtonClick);

  HookRecomposition(*this);
}

void TfrmSysMessage::ButtonClick(TObject* sender) {
  // Each button carries its modal result in Tag, so setting it ends ShowModal with mrOk or
  // mrCancel.
  SetModalResult(static_cast<int>(static_cast<TComponent*>(sender)->Tag()));
}

void TfrmSysMessage::LinkLabelClick(TObject*) {
  const String target = TextTrimmed(LinkTarget);
  if (target.empty()) return;
  // What the shell answers is not shown: a guide that is missing opens nothing.
  platform::TheMachine().shell().ShellExecuteW(Handle(), u"open", target, u"", u"", SW_SHOWNORMAL);
}

void TfrmSysMessage::ArrangeButtons(bool withCancel) {
  // Alone, OK takes Cancel's place at 310; with Cancel it stands at 172.
  OkButton->SetLeft(withCancel ? OkLeft : SecondButtonLeft);
  CancelButton->SetVisible(withCancel);
}

void TfrmSysMessage::PlaceMessage(int left, int margin) {
  // The message width is the form's width less the margin, never below zero: a 400-pixel form
  // gives 366 alone and 267 beside a guide picture.
  MessageLabel->SetBounds(left, MessageTop, std::max(Width() - margin, 0), MessageHeight);
}

int TfrmSysMessage::Run(const String& title, const String& message) {
  TitleLabel->SetCaption(title);
  MessageLabel->SetCaption(message);
  // Raises the window within the topmost band without activating it; activation and focus come
  // from the modal showing itself.
  platform::TheMachine().windowSystem().SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                                                    SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return ShowModal();
}

int TfrmSysMessage::ShowConfirm(const String& title, const String& message) {
  ArrangeButtons(true);
  return Run(title, message);
}

int TfrmSysMessage::ShowInfo(const String& title, const String& message) {
  ArrangeButtons(false);
  return Run(title, message);
}

int TfrmSysMessage::ShowGuide(const String& title, const String& message, const String& iconFile,
                              const String& linkTarget, const String& linkCaption) {
  ArrangeButtons(false);
  // The icon goes at (14, 47), left of the message, which moves to 116.
  IconImage = gs::BuildImage(this, 14, 47, iconFile);
  PlaceMessage(GuideMessageLeft, GuideMessageMargin);
  LinkTarget = linkTarget;
  LinkLabel->SetCaption(linkCaption);
  // However the run ends, the next call finds the plain layout.
  struct Restore {
    TfrmSysMessage& dialog;
    // Runs whether Run returns or throws, so an exception out of the modal loop still deletes the
    // icon and clears the link.
    ~Restore() {
      delete dialog.IconImage;
      dialog.IconImage = nullptr;
      dialog.PlaceMessage(MessageLeft, MessageMargin);
      dialog.LinkLabel->SetCaption(u"");
      dialog.LinkTarget.clear();
    }
  } restore{*this};
  return Run(title, message);
}

int ShowConfirmDialog(const String& title, const String& message) {
  return RunOwnDialog([&](TfrmSysMessage& dialog) { return dialog.ShowConfirm(title, message); });
}

int ShowInfoDialog(const String& title, const String& message) {
  return RunOwnDialog([&](TfrmSysMessage& dialog) { return dialog.ShowInfo(title, message); });
}

int ShowGuideDialog(const String& title, const String& message, const String& iconFile, const String& linkTarget,
                    const String& linkCaption) {
  return RunOwnDialog([&](TfrmSysMessage& dialog) {
    return dialog.ShowGuide(title, message, iconFile, linkTarget, linkCaption);
  });
}

/*
 * Builds the window parameters that put the main form on the task bar and make the others owned by
 * it, and runs showing, modal loops and closing. ShowModal disables the other visible, enabled
 * forms, pumps messages until ModalResult leaves mrNone, and a guard object hides the form and
 * re-enables exactly those forms however the loop ends.
 */
#include "framework/Form.h"

#include <vector>

#include "framework/Application.h"
#include "platform/Assert.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace {

platform::WindowSystem& Windows() { return platform::TheMachine().windowSystem(); }

// The application's other visible, enabled forms: a modal form disables them
// while it runs and enables them again after.
std::vector<TForm*> FormsToDisable(const TForm* modal) {
  std::vector<TForm*> forms;
  TApplication& application = Application();
  for (int i = 0; i < application.ComponentCount(); ++i) {
    auto* form = dynamic_cast<TForm*>(application.Components(i));
    if (form && form != modal && form->Visible() && form->Enabled()) forms.push_back(form);
  }
  return forms;
}

}  // namespace

// Forms start hidden; with no handle yet, VisibleChanged does nothing here.
TForm::TForm(TComponent* owner) : TWinControl(owner) { SetVisible(false); }

void TForm::CreateParams(platform::WindowParams& params) {
  params.caption = Caption();
  params.style = WS_POPUP;
  params.bounds = BoundsRect();
  // Owned windows stay off the task bar; the main form alone stands there.
  TForm* mainForm = Application().MainForm();
  if (mainForm && mainForm != this) {
    params.parent = mainForm->Handle();
  } else {
    params.exStyle |= WS_EX_APPWINDOW;
  }
}

void TForm::VisibleChanged() {
  if (Visible()) {
    OnShow(this);
    Windows().ShowWindow(Handle(), SW_SHOW);
  } else if (HandleAllocated()) {
    Windows().ShowWindow(Handle(), SW_HIDE);
  }
}

int TForm::ShowModal() {
  ASSERT(!Visible() && !modal_);
  modalResult_ = mrNone;
  // The list is taken before disabling, so only forms that were enabled get enabled again.
  std::vector<TForm*> disabled = FormsToDisable(this);
  for (TForm* form : disabled) form->SetEnabled(false);
  modal_ = true;
  // However the loop ends, the other forms come back.
  struct Restore {
    TForm& modal;
    std::vector<TForm*>& disabled;
    ~Restore() {
      modal.modal_ = false;
      modal.Hide();
      for (TForm* form : disabled) form->SetEnabled(true);
    }
  } restore{*this, disabled};
  Show();
  TApplication& application = Application();
  while (modalResult_ == mrNone) {
    application.HandleMessage();
    // A terminating application ends the loop with mrCancel, so ShowModal cannot keep pumping
    // after it.
    if (application.Terminated()) modalResult_ = mrCancel;
  }
  return modalResult_;
}

void TForm::Close() {
  if (modal_) {
    modalResult_ = mrCancel;
  } else if (Application().MainForm() == this) {
    Application().Terminate();
  } else {
    Hide();
  }
}

void TForm::DragMouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
  if (button != TMouseButton::mbLeft) return;
  // Capture is released and a caption hit is sent to the form's window, so the system runs its own
  // window move as if the title bar were dragged.
  Windows().ReleaseCapture();
  Windows().SendWindowMessage(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

bool TForm::HandleEvent(const platform::WindowEvent& event) {
  if (event.kind == platform::WindowEventKind::Close) {
    Close();
    return true;
  }
  return TWinControl::HandleEvent(event);
}

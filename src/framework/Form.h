// TForm: a top-level window of the program. Every form is borderless (its
// look is its own picture); the main form stands on the task bar, the others
// are owned by it. A form is shown plainly or modally, when ShowModal runs a
// message loop until ModalResult is set; Close ends a modal form with
// mrCancel, hides any other and, on the main form, ends the application.
// Bounds are in screen pixels.
#pragma once

#include "framework/WinControl.h"

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);

  // Constructs a form and raises its OnCreate, which the constructor set.
  template <typename Form>
  static Form* Create(TComponent* owner) {
    Form* form = new Form(owner);
    form->OnCreate(form);
    return form;
  }

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // Shows the form, with the other forms disabled, until ModalResult is set.
  int ShowModal();
  void Close();

  // Mouse-down handler that lets the user drag the form by the control it is
  // hooked to: a left press hands the move to the system.
  void DragMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnPaint;

 protected:
  void CreateParams(platform::WindowParams& params) override;
  bool HandleEvent(const platform::WindowEvent& event) override;
  void PaintWindow() override { OnPaint(this); }
  void VisibleChanged() override;

 private:
  int modalResult_ = mrNone;
  bool modal_ = false;
};

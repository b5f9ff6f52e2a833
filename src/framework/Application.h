// TApplication: the program's one application object. It owns the forms,
// knows the main form (the first created), runs the message loop until
// Terminate, and shows the message of any exception that escapes an event
// handler in the standard error box, after which the program goes on.
#pragma once

#include <exception>

#include "framework/Component.h"
#include "framework/Form.h"
#include "platform/Text.h"

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Makes this the process's application, the one Application() returns.
  void Initialize();

  // Creates a form owned by the application; the first becomes the main form.
  template <typename Form>
  void CreateForm(Form*& reference) {
    reference = TForm::Create<Form>(this);
    if (!mainForm_) mainForm_ = reference;
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and dispatches messages until the application terminates.
  void Run();
  // One turn of the message loop; false once the loop was told to quit.
  bool HandleMessage();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The error box for the exception in flight: its message, or an empty one
  // for an exception of a foreign type.
  void HandleException(std::exception_ptr exception);
  void ShowException(const String& message);

  const String& Title() const { return title_; }
  void SetTitle(const String& title) { title_ = title; }

 private:
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  String title_;
};

// The initialized application; asserts that there is one.
TApplication& Application();

/*
 * Keeps the process's application in a file-level pointer that Initialize sets and the destructor
 * clears. Run pumps messages until terminated_ is set, either by Terminate or by the pump
 * reporting a quit. Exceptions become an error box, owned by the main form's window when it has
 * one.
 */
#include "framework/Application.h"

#include <stdexcept>

#include "platform/Assert.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace {

TApplication* theApplication = nullptr;

platform::WindowSystem& Windows() { return platform::TheMachine().windowSystem(); }

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
  // The forms go first, while their handlers can still reach the application.
  DestroyComponents();
  // The pointer is cleared only when it still points here, so an application initialized later is
  // left alone.
  if (theApplication == this) theApplication = nullptr;
}

void TApplication::Initialize() { theApplication = this; }

TApplication& Application() {
  ASSERT(theApplication != nullptr);
  return *theApplication;
}

void TApplication::Run() {
  // If Terminate is called before Run, the main form is never shown.
  if (mainForm_ && !terminated_) mainForm_->Show();
  while (!terminated_) HandleMessage();
}

bool TApplication::HandleMessage() {
  if (!Windows().PumpMessage()) terminated_ = true;
  return !terminated_;
}

void TApplication::Terminate() {
  // This guard keeps a second call from posting another quit message.
  if (terminated_) return;
  terminated_ = true;
  Windows().PostQuitMessage(0);
}

void TApplication::HandleException(std::exception_ptr exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& error) {
    // The bytes of what() are decoded as UTF-8.
    ShowException(TextFromUtf8(error.what()));
  } catch (...) {
    ShowException(String());
  }
}

void TApplication::ShowException(const String& message) {
  // Until the main form has a window, the box has no owner.
  HWnd owner = mainForm_ && mainForm_->HandleAllocated() ? mainForm_->Handle() : HWnd::Null;
  Windows().ShowMessageBox(owner, message, title_, MB_OK | MB_ICONERROR);
}

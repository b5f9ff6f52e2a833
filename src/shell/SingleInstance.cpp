/*
 * Holds the per-session mutex while this process runs and notes whether an earlier instance had
 * already created it.
 */
#include "shell/SingleInstance.h"

#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace {

// Without a "Global\" prefix: one instance per logon session.
const String MutexName = u"VEXA_GAMING_QUILLON_TOOL_3835";

}  // namespace

SingleInstance::SingleInstance()
    : mutex_([](MutexHandle handle) { platform::TheMachine().system().CloseHandle(handle); }) {
  long status = platform::TheMachine().system().CreateMutex(true, MutexName, mutex_.Receive());
  if (status == ERROR_ALREADY_EXISTS) {
    anotherIsRunning_ = true;
    mutex_.Reset();
  }
}

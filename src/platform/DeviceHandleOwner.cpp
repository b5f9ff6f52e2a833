/*
 * Closes the owned handle through the port call that matches how it was opened.
 */
#include "platform/DeviceHandleOwner.h"

#include "platform/Machine.h"

void DeviceHandleOwner::Close() {
  if (!IsValid()) return;
  platform::Devices& devices = platform::TheMachine().devices();
  if (closer_ == Closer::NtClose) {
    devices.NtClose(handle_);
  } else {
    devices.CloseHandle(handle_);
  }
  // A later Close, including the destructor's, then does nothing.
  handle_ = DeviceHandle::Invalid;
}

// The owner of one kernel handle opened through the devices port, which
// closes it when it goes out of scope: with CloseHandle for handles from the
// Win32 calls, with NtClose for those from the Nt* calls.
#pragma once

#include "platform/DeviceHandle.h"

class DeviceHandleOwner {
 public:
  enum class Closer { CloseHandle, NtClose };

  DeviceHandleOwner(DeviceHandle handle, Closer closer) : handle_(handle), closer_(closer) {}
  ~DeviceHandleOwner() { Close(); }
  DeviceHandleOwner(const DeviceHandleOwner&) = delete;
  DeviceHandleOwner& operator=(const DeviceHandleOwner&) = delete;

  DeviceHandle Get() const { return handle_; }
  bool IsValid() const { return IsValidHandle(handle_); }
  void Close();

 private:
  DeviceHandle handle_ = DeviceHandle::Invalid;
  Closer closer_ = Closer::CloseHandle;
};

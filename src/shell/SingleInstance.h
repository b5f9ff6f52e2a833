// One running Tunara per logon session, guarded by a named mutex that the
// first instance owns until it ends. A later start finds the mutex and goes.
#pragma once

#include "platform/HandleOwner.h"
#include "platform/Handles.h"

class SingleInstance {
 public:
  // Creates the mutex, owned. When it already existed the handle is closed
  // again at once. A failed creation lets the program run.
  SingleInstance();
  bool AnotherIsRunning() const { return anotherIsRunning_; }

 private:
  platform::HandleOwner<MutexHandle, MutexHandle::Null> mutex_;
  bool anotherIsRunning_ = false;
};

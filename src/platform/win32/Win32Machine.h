// The real machine: every port backed by its Win32 adapter.
#pragma once

#include "platform/Machine.h"
#include "platform/win32/Win32Devices.h"
#include "platform/win32/Win32MessageBoxes.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32Volumes.h"

namespace win32 {

class Win32Machine final : public platform::Machine {
 public:
  platform::Registry& registry() override { return registry_; }
  platform::Devices& devices() override { return devices_; }
  platform::Volumes& volumes() override { return volumes_; }
  platform::MessageBoxes& messageBoxes() override { return messageBoxes_; }

 private:
  Win32Registry registry_;
  Win32Devices devices_;
  Win32Volumes volumes_;
  Win32MessageBoxes messageBoxes_;
};

}  // namespace win32

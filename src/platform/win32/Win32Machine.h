// The real machine: every port backed by its Win32 adapter.
#pragma once

#include "platform/Machine.h"
#include "platform/win32/Win32Modules.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32WindowSystem.h"

namespace win32 {

class Win32Machine final : public platform::Machine {
 public:
  platform::Registry& registry() override { return registry_; }
  platform::Modules& modules() override { return modules_; }
  platform::WindowSystem& windowSystem() override { return windows_; }

 private:
  Win32Registry registry_;
  Win32Modules modules_;
  Win32WindowSystem windows_;
};

}  // namespace win32

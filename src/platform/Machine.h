// The operating system as the tuning code sees it: one process-wide set of
// ports, installed at start-up (the Win32 adapters in the product, a fresh
// simulated machine in each test). The installer keeps ownership.
#pragma once

#include "platform/Modules.h"
#include "platform/Registry.h"
#include "platform/WindowSystem.h"

namespace platform {

class Machine {
 public:
  virtual ~Machine() = default;
  virtual Registry& registry() = 0;
  virtual Modules& modules() = 0;
  virtual WindowSystem& windowSystem() = 0;
};

// The installed machine; asserts that one is installed.
Machine& TheMachine();
// Installs `machine` (null uninstalls) and returns the one it replaces.
Machine* InstallMachine(Machine* machine);

// Installs a machine for the lifetime of the object, then restores the previous one.
class ScopedMachine {
 public:
  explicit ScopedMachine(Machine& machine) : previous_(InstallMachine(&machine)) {}
  ~ScopedMachine() { InstallMachine(previous_); }
  ScopedMachine(const ScopedMachine&) = delete;
  ScopedMachine& operator=(const ScopedMachine&) = delete;

 private:
  Machine* previous_;
};

}  // namespace platform

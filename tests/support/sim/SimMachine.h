// A fresh simulated Windows machine for one test: 64-bit Windows running the
// program as a 32-bit process.
#pragma once

#include "headless/HeadlessWindowSystem.h"
#include "platform/Machine.h"
#include "sim/SimModules.h"
#include "sim/SimRegistry.h"

namespace sim {

class SimMachine final : public platform::Machine {
 public:
  platform::Registry& registry() override { return registry_; }
  SimRegistry& simRegistry() { return registry_; }
  platform::Modules& modules() override { return modules_; }
  SimModules& simModules() { return modules_; }
  platform::WindowSystem& windowSystem() override { return windows_; }
  headless::HeadlessWindowSystem& headlessWindows() { return windows_; }

 private:
  SimRegistry registry_;
  SimModules modules_;
  headless::HeadlessWindowSystem windows_;
};

}  // namespace sim

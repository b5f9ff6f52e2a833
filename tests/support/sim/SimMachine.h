// A fresh simulated Windows machine for one test: 64-bit Windows running the
// program as a 32-bit process.
#pragma once

#include "platform/Machine.h"
#include "sim/SimMessageBoxes.h"
#include "sim/SimRegistry.h"
#include "sim/SimStorage.h"

namespace sim {

class SimMachine final : public platform::Machine {
 public:
  platform::Registry& registry() override { return registry_; }
  SimRegistry& simRegistry() { return registry_; }
  platform::Devices& devices() override { return storage_; }
  platform::Volumes& volumes() override { return storage_; }
  platform::MessageBoxes& messageBoxes() override { return messageBoxes_; }
  SimStorage& storage() { return storage_; }
  SimMessageBoxes& simMessageBoxes() { return messageBoxes_; }

 private:
  SimRegistry registry_;
  SimStorage storage_;
  SimMessageBoxes messageBoxes_;
};

}  // namespace sim

// What the power-plan contract suite needs: a module port and the system
// folder that holds the power-profile library and the kernel library.
#pragma once

#include <memory>

#include "platform/Modules.h"

class PowerPlansContractTarget {
 public:
  virtual ~PowerPlansContractTarget() = default;
  virtual platform::Modules& modules() = 0;
  virtual String systemFolder() = 0;
};

std::unique_ptr<PowerPlansContractTarget> MakePowerPlansContractTarget();

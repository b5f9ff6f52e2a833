// What the restore point contract suite needs: a module port and the system
// folder that holds System Restore's client library.
#pragma once

#include <memory>

#include "platform/Modules.h"

class RestorePointContractTarget {
 public:
  virtual ~RestorePointContractTarget() = default;
  virtual platform::Modules& modules() = 0;
  virtual String systemFolder() = 0;
};

std::unique_ptr<RestorePointContractTarget> MakeRestorePointContractTarget();

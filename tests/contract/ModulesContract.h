// What the module contract suite needs: the module port, set up so that
// "kernel32.dll" exports "GetTickCount" and nothing called "NoSuchExport".
#pragma once

#include <memory>

#include "platform/Modules.h"

class ModulesContractTarget {
 public:
  virtual ~ModulesContractTarget() = default;
  virtual platform::Modules& modules() = 0;
};

std::unique_ptr<ModulesContractTarget> MakeModulesContractTarget();

// The native tier's module contract target: simulated DLLs.
#include "contract/ModulesContract.h"
#include "sim/SimModules.h"

namespace {

// Its address is registered as the GetTickCount export, giving FindExport a known pointer to
// return.
void Exported() {}

class SimModulesTarget final : public ModulesContractTarget {
 public:
  // The module is named kernel32.dll to stand in for a library every Windows process has loaded.
  SimModulesTarget() { modules_.AddModule(u"kernel32.dll", {{"GetTickCount", &Exported}}); }
  platform::Modules& modules() override { return modules_; }

 private:
  sim::SimModules modules_;
};

}  // namespace

std::unique_ptr<ModulesContractTarget> MakeModulesContractTarget() { return std::make_unique<SimModulesTarget>(); }

// The native tier's power-plan contract target: the simulated libraries.
#include "contract/PowerPlansContract.h"
#include "sim/SimPowerPlans.h"

namespace {

class SimPowerPlansTarget final : public PowerPlansContractTarget {
 public:
  // The libraries are registered in modules_ under the same folder that systemFolder() reports. A
  // test that loads by full path from that folder therefore finds them.
  SimPowerPlansTarget() { plans_.RegisterLibraries(modules_, systemFolder()); }
  platform::Modules& modules() override { return modules_; }
  // The path is a fixed string. The suite only needs it to match the folder the libraries were
  // registered under.
  String systemFolder() override { return u"C:\\Windows\\system32"; }

 private:
  sim::SimModules modules_;
  sim::SimPowerPlans plans_;
};

}  // namespace

std::unique_ptr<PowerPlansContractTarget> MakePowerPlansContractTarget() {
  return std::make_unique<SimPowerPlansTarget>();
}

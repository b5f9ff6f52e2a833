// The native tier's restore point contract target: the simulated library.
#include "contract/RestorePointContract.h"
#include "sim/SimSystemRestore.h"

namespace {

class SimRestorePointTarget final : public RestorePointContractTarget {
 public:
  // The library is registered under systemFolder(), so loading srclient.dll by full path from that
  // folder finds the simulated one.
  SimRestorePointTarget() { systemRestore_.RegisterLibrary(modules_, systemFolder()); }
  platform::Modules& modules() override { return modules_; }
  String systemFolder() override { return u"C:\\Windows\\system32"; }

 private:
  sim::SimModules modules_;
  sim::SimSystemRestore systemRestore_;
};

}  // namespace

std::unique_ptr<RestorePointContractTarget> MakeRestorePointContractTarget() {
  return std::make_unique<SimRestorePointTarget>();
}

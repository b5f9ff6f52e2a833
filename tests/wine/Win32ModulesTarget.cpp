// The Wine tier's module contract target: the real loader.
#include "contract/ModulesContract.h"
#include "platform/win32/Win32Modules.h"

namespace {

class Win32ModulesTarget final : public ModulesContractTarget {
 public:
  platform::Modules& modules() override { return modules_; }

 private:
  win32::Win32Modules modules_;
};

}  // namespace

std::unique_ptr<ModulesContractTarget> MakeModulesContractTarget() { return std::make_unique<Win32ModulesTarget>(); }

// The Wine tier's power-plan contract target: the real libraries.
#include "contract/PowerPlansContract.h"
#include "platform/win32/Win32Modules.h"

namespace {

class Win32PowerPlansTarget final : public PowerPlansContractTarget {
 public:
  platform::Modules& modules() override { return modules_; }

 private:
  win32::Win32Modules modules_;
};

}  // namespace

std::unique_ptr<PowerPlansContractTarget> MakePowerPlansContractTarget() {
  return std::make_unique<Win32PowerPlansTarget>();
}

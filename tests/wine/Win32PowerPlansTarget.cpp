// The Wine tier's power-plan contract target: the real libraries.
#include "contract/PowerPlansContract.h"
#include "platform/win32/Win32Modules.h"
#include "platform/win32/Win32System.h"

namespace {

class Win32PowerPlansTarget final : public PowerPlansContractTarget {
 public:
  platform::Modules& modules() override { return modules_; }
  // Each call asks a fresh Win32System for the system folder.
  String systemFolder() override { return win32::Win32System().GetSystemDirectory(); }

 private:
  // Lives as long as the target, so modules the contract loads through it stay loaded for the
  // target's lifetime.
  win32::Win32Modules modules_;
};

}  // namespace

// The power-plan contract tests obtain their Win32 target through this factory.
std::unique_ptr<PowerPlansContractTarget> MakePowerPlansContractTarget() {
  return std::make_unique<Win32PowerPlansTarget>();
}

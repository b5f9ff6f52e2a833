// The Wine tier's restore point contract target: the real library.
#include "contract/RestorePointContract.h"
#include "platform/win32/Win32Modules.h"
#include "platform/win32/Win32System.h"

namespace {

class Win32RestorePointTarget final : public RestorePointContractTarget {
 public:
  platform::Modules& modules() override { return modules_; }
  // Each call asks a fresh Win32System for the system folder.
  String systemFolder() override { return win32::Win32System().GetSystemDirectory(); }

 private:
  // Lives as long as the target, so modules the contract loads through it stay loaded.
  win32::Win32Modules modules_;
};

}  // namespace

// The restore point contract tests obtain their Win32 target through this factory.
std::unique_ptr<RestorePointContractTarget> MakeRestorePointContractTarget() {
  return std::make_unique<Win32RestorePointTarget>();
}

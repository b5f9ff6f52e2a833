// The Wine tier's window system contract target: real windows.
#include "contract/WindowSystemContract.h"
#include "platform/win32/Win32WindowSystem.h"

namespace {

class Win32WindowSystemTarget final : public WindowSystemContractTarget {
 public:
  platform::WindowSystem& windows() override { return windows_; }

 private:
  win32::Win32WindowSystem windows_;
};

}  // namespace

std::unique_ptr<WindowSystemContractTarget> MakeWindowSystemContractTarget() {
  return std::make_unique<Win32WindowSystemTarget>();
}

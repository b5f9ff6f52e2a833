// The native tier's window system contract target: the headless windows.
#include "contract/WindowSystemContract.h"
#include "headless/HeadlessWindowSystem.h"

namespace {

class HeadlessWindowSystemTarget final : public WindowSystemContractTarget {
 public:
  platform::WindowSystem& windows() override { return windows_; }

 private:
  headless::HeadlessWindowSystem windows_;
};

}  // namespace

std::unique_ptr<WindowSystemContractTarget> MakeWindowSystemContractTarget() {
  return std::make_unique<HeadlessWindowSystemTarget>();
}

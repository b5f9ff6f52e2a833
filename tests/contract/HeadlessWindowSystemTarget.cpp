// The native tier's window system contract target: the headless windows.
#include "contract/WindowSystemContract.h"
#include "headless/HeadlessWindowSystem.h"
#include "sim/SimBitmaps.h"

namespace {

class HeadlessWindowSystemTarget final : public WindowSystemContractTarget {
 public:
  platform::WindowSystem& windows() override { return windows_; }

 private:
  sim::SimBitmaps bitmaps_;
  headless::HeadlessWindowSystem windows_{bitmaps_};
};

}  // namespace

std::unique_ptr<WindowSystemContractTarget> MakeWindowSystemContractTarget() {
  return std::make_unique<HeadlessWindowSystemTarget>();
}

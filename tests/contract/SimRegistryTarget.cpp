// The native tier's registry contract target: the simulated registry.
#include "contract/RegistryContract.h"
#include "platform/WindowsConstants.h"
#include "sim/SimRegistry.h"

namespace {

class SimRegistryTarget final : public RegistryContractTarget {
 public:
  platform::Registry& registry() override { return registry_; }
  void CreateKey(HKey root, const String& path, std::uint32_t view) override { registry_.CreateKey(root, path, view); }
  // Removing the key through DeleteKey serves as the tree deletion the contract asks for.
  void DeleteTree(HKey root, const String& path, std::uint32_t view) override { registry_.DeleteKey(root, path, view); }
  // Access under the path becomes KEY_READ only. Natively this always succeeds, so `why` is never
  // filled.
  bool RestrictToReading(HKey root, const String& path, std::string&) override {
    registry_.RestrictAccess(root, path, KEY_READ);
    return true;
  }
  // Returning true means tests that depend on registry views are never skipped here.
  bool HasRegistryViews() override { return true; }

 private:
  sim::SimRegistry registry_;
};

}  // namespace

std::unique_ptr<RegistryContractTarget> MakeRegistryContractTarget() { return std::make_unique<SimRegistryTarget>(); }

// What the registry contract suite needs of the registry it pins down: the
// registry port itself plus a way to make and remove scratch keys, which the
// program never does. Each test tier links one implementation: the simulated
// registry natively, the real one under Wine.
#pragma once

#include <memory>

#include "platform/Registry.h"

class RegistryContractTarget {
 public:
  virtual ~RegistryContractTarget() = default;
  virtual platform::Registry& registry() = 0;
  virtual void CreateKey(HKey root, const String& path, std::uint32_t view) = 0;
  // Removes the key and everything below it; a missing key is fine.
  virtual void DeleteTree(HKey root, const String& path, std::uint32_t view) = 0;
  // Lets everyone read the key but nobody change it. False with the reason in
  // `why` when this registry cannot enforce that.
  virtual bool RestrictToReading(HKey root, const String& path, std::string& why) = 0;
  // Whether a 32-bit process here has the 32/64-bit registry views.
  virtual bool HasRegistryViews() = 0;
};

std::unique_ptr<RegistryContractTarget> MakeRegistryContractTarget();

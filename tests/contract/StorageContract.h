// What the storage contract suite needs: the devices and volumes ports of a
// machine whose system drive C: is a fixed drive with a file system, and no
// RAM-disk driver. Each test tier links one implementation: the simulated
// storage natively, the Win32 adapters under Wine.
#pragma once

#include <memory>
#include <string>

#include "platform/Devices.h"
#include "platform/Volumes.h"

class StorageContractTarget {
 public:
  virtual ~StorageContractTarget() = default;
  virtual platform::Devices& devices() = 0;
  virtual platform::Volumes& volumes() = 0;
  // Whether a DOS device name keeps earlier definitions under a newer one;
  // false with the reason in `why` where it does not.
  virtual bool StacksDosDeviceDefinitions(std::string& why) = 0;
};

std::unique_ptr<StorageContractTarget> MakeStorageContractTarget();

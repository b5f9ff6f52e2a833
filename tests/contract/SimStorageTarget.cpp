// The native tier's storage contract target: the simulated storage with a
// system drive C: and a second fixed drive D:.
#include "contract/StorageContract.h"
#include "sim/SimStorage.h"

namespace {

class SimStorageTarget final : public StorageContractTarget {
 public:
  SimStorageTarget() {
    storage_.AddVolume(u'C', {u"", u"NTFS"});
    storage_.AddVolume(u'D', {u"Data", u"FAT32"});
  }
  platform::Devices& devices() override { return storage_; }
  platform::Volumes& volumes() override { return storage_; }
  bool StacksDosDeviceDefinitions(std::string&) override { return true; }

 private:
  sim::SimStorage storage_;
};

}  // namespace

std::unique_ptr<StorageContractTarget> MakeStorageContractTarget() { return std::make_unique<SimStorageTarget>(); }

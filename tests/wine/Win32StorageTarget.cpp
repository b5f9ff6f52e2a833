// The Wine tier's storage contract target: the real devices and volumes
// through the Win32 adapters.
#include "contract/StorageContract.h"
#include "platform/win32/Win32Devices.h"
#include "platform/win32/Win32Volumes.h"

namespace {

class Win32StorageTarget final : public StorageContractTarget {
 public:
  platform::Devices& devices() override { return devices_; }
  platform::Volumes& volumes() override { return volumes_; }
  bool StacksDosDeviceDefinitions(std::string& why) override {
    // Probed with the name the program defines: Wine 8 hangs on some others.
    const String name = u"1:";
    const String targets[] = {u"\\Device\\First", u"\\Device\\Second"};
    bool stacks = DefineRaw(name, targets[0]) && DefineRaw(name, targets[1]);
    for (const String& target : targets) {
      volumes_.DefineDosDeviceW(RawTargetPath | RemoveDefinition | ExactMatchOnRemove, name, target);
    }
    if (!stacks) why = "this Windows refuses a second definition of a DOS device name (Wine 8 does)";
    return stacks;
  }

 private:
  static constexpr std::uint32_t RawTargetPath = 0x1;     // DDD_RAW_TARGET_PATH
  static constexpr std::uint32_t RemoveDefinition = 0x2;  // DDD_REMOVE_DEFINITION
  static constexpr std::uint32_t ExactMatchOnRemove = 0x4;  // DDD_EXACT_MATCH_ON_REMOVE

  bool DefineRaw(const String& name, const String& target) {
    return volumes_.DefineDosDeviceW(RawTargetPath, name, target);
  }

  win32::Win32Devices devices_;
  win32::Win32Volumes volumes_;
};

}  // namespace

std::unique_ptr<StorageContractTarget> MakeStorageContractTarget() { return std::make_unique<Win32StorageTarget>(); }

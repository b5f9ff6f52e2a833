// The native tier's machine contract target: a fresh simulated machine.
#include "contract/MachineContract.h"
#include "platform/WindowsConstants.h"
#include "sim/SimMachine.h"

namespace {

// Each target owns its own SimMachine, so all simulated state lives and dies with the target
// object.
class SimMachineTarget final : public MachineContractTarget {
 public:
  platform::Machine& machine() override { return machine_; }
  // The folder and the key are created on each call, and the call returns the same fixed path
  // every time.
  String ScratchFolder() override {
    machine_.simFileSystem().MakeFolder(u"C:\\Scratch");
    return u"C:\\Scratch";
  }
  String ScratchRegistryKey() override {
    machine_.simRegistry().CreateKey(HKEY_CURRENT_USER, u"Software\\TunaraMachineTest");
    return u"Software\\TunaraMachineTest";
  }
  void SetEnvironmentVariable(const String& name, const String& value) override {
    machine_.simSystem().SetEnvironmentVariable(name, value);
  }
  // The reason string is left untouched here. The link counts as made only when the simulation
  // returns ERROR_SUCCESS.
  bool MakeDirectoryLink(const String& link, const String& target, std::string&) override {
    return machine_.simFileSystem().MakeDirectoryLink(link, target) == ERROR_SUCCESS;
  }
  // Each capability probe answers true without giving a reason, so natively no test skips on these
  // probes.
  bool AnsiCodePageIsWestern() override { return true; }
  bool EnforcesReadOnlyFiles(std::string&) override { return true; }
  bool ShellFailsOnMissingWildcardFolders(std::string&) override { return true; }
  bool ReportsMissingDrivesAsMissingPaths(std::string&) override { return true; }

 private:
  sim::SimMachine machine_;
};

}  // namespace

std::unique_ptr<MachineContractTarget> MakeMachineContractTarget() { return std::make_unique<SimMachineTarget>(); }

#include "platform/Machine.h"

#include <vector>

#include "platform/Assert.h"

namespace platform {
namespace {

Machine* installedMachine = nullptr;

// Never destroyed: a machine installed by a static object is uninstalled
// during static destruction, and its releases must still run then.
std::vector<std::function<void()>>& Releases() {
  static auto* releases = new std::vector<std::function<void()>>();
  return *releases;
}

}  // namespace

Machine& TheMachine() {
  ASSERT(installedMachine != nullptr);
  return *installedMachine;
}

Machine* InstallMachine(Machine* machine) {
  std::vector<std::function<void()>> releases;
  releases.swap(Releases());
  for (auto release = releases.rbegin(); release != releases.rend(); ++release) (*release)();
  Machine* previous = installedMachine;
  installedMachine = machine;
  return previous;
}

void AtMachineUninstall(std::function<void()> release) { Releases().push_back(std::move(release)); }

}  // namespace platform

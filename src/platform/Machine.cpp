#include "platform/Machine.h"

#include "platform/Assert.h"

namespace platform {
namespace {
Machine* installedMachine = nullptr;
}

Machine& TheMachine() {
  ASSERT(installedMachine != nullptr);
  return *installedMachine;
}

Machine* InstallMachine(Machine* machine) {
  Machine* previous = installedMachine;
  installedMachine = machine;
  return previous;
}

}  // namespace platform

// The operating system as the tuning code sees it: one process-wide set of
// ports, installed at start-up (the Win32 adapters in the product, a fresh
// simulated machine in each test). The installer keeps ownership.
#pragma once

#include <functional>

#include "platform/Bitmaps.h"
#include "platform/CodePage.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/Modules.h"
#include "platform/ProcessList.h"
#include "platform/Processes.h"
#include "platform/Profiles.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/Session.h"
#include "platform/Shell.h"
#include "platform/System.h"
#include "platform/TextRasterizer.h"
#include "platform/Volumes.h"
#include "platform/WindowSystem.h"

namespace platform {

class Machine {
 public:
  virtual ~Machine() = default;
  virtual Registry& registry() = 0;
  virtual Modules& modules() = 0;
  virtual FileSystem& fileSystem() = 0;
  virtual Services& services() = 0;
  virtual Processes& processes() = 0;
  virtual ProcessList& processList() = 0;
  virtual Session& session() = 0;
  virtual Shell& shell() = 0;
  virtual System& system() = 0;
  virtual CodePage& codePage() = 0;
  virtual Profiles& profiles() = 0;
  virtual Bitmaps& bitmaps() = 0;
  virtual TextRasterizer& textRasterizer() = 0;
  virtual Devices& devices() = 0;
  virtual Volumes& volumes() = 0;
  virtual MessageBoxes& messageBoxes() = 0;
  virtual WindowSystem& windowSystem() = 0;
};

// The installed machine; asserts that one is installed.
Machine& TheMachine();
// Installs `machine` (null uninstalls) and returns the one it replaces.
Machine* InstallMachine(Machine* machine);
// Runs `release` once, when the machine installed now is replaced or
// uninstalled, while that machine still lives: something made for it and
// kept across calls (the image converter with its DLL) lets go of it there,
// before its owner can destroy it.
void AtMachineUninstall(std::function<void()> release);

// Installs a machine for the lifetime of the object, then restores the previous one.
class ScopedMachine {
 public:
  explicit ScopedMachine(Machine& machine) : previous_(InstallMachine(&machine)) {}
  ~ScopedMachine() { InstallMachine(previous_); }
  ScopedMachine(const ScopedMachine&) = delete;
  ScopedMachine& operator=(const ScopedMachine&) = delete;

 private:
  Machine* previous_;
};

}  // namespace platform

// A fresh simulated Windows machine for one test: 64-bit Windows running the
// program as a 32-bit process from C:\Program Files\Tunara, with the system
// tools cmd and PowerCfg in its system folder on the fixed NTFS drive C:, the
// only volume, and System Restore switched on. Its parts share one journal.
#pragma once

#include "headless/HeadlessWindowSystem.h"
#include "platform/Machine.h"
#include "sim/Journal.h"
#include "sim/SimCodePage.h"
#include "sim/SimFileSystem.h"
#include "sim/FixedCellRasterizer.h"
#include "sim/SimBitmaps.h"
#include "sim/SimModules.h"
#include "sim/SimPowerPlans.h"
#include "sim/SimProcessList.h"
#include "sim/SimProcesses.h"
#include "sim/SimProfiles.h"
#include "sim/SimRegistry.h"
#include "sim/SimServices.h"
#include "sim/SimSession.h"
#include "sim/SimShell.h"
#include "sim/SimSystem.h"
#include "sim/SimSystemRestore.h"
#include "sim/SimMessageBoxes.h"
#include "sim/SimStorage.h"

namespace sim {

class SimMachine final : public platform::Machine {
 public:
  // The body runs after every member is built, so storage_ already exists when volume C is added;
  // the program's own module path and the two system tools then get small files, so they are
  // present on disk from the start.
  SimMachine() {
    storage_.AddVolume(u'C', {});
    files_.PutFile(system_.ModulePath(), "MZ");
    files_.PutFile(u"C:\\Windows\\system32\\cmd.exe", "MZ");
    files_.PutFile(u"C:\\Windows\\system32\\powercfg.exe", "MZ");
    // The power-plan and System Restore simulations register their libraries in modules_ under the
    // system folder, so loading them succeeds from the start; a test can take them away again
    // through simModules().
    powerPlans_.RegisterLibraries(modules_, system_.GetSystemDirectory());
    systemRestore_.RegisterLibrary(modules_, system_.GetSystemDirectory());
  }

  // Each part is reachable twice: as the platform interface the program uses, and as the sim type
  // a test uses to set it up and inspect it. Both return the same member, so changes made through
  // one show through the other.
  platform::Registry& registry() override { return registry_; }
  SimRegistry& simRegistry() { return registry_; }
  platform::Modules& modules() override { return modules_; }
  SimModules& simModules() { return modules_; }
  SimPowerPlans& simPowerPlans() { return powerPlans_; }
  SimSystemRestore& simSystemRestore() { return systemRestore_; }
  platform::FileSystem& fileSystem() override { return files_; }
  SimFileSystem& simFileSystem() { return files_; }
  platform::Services& services() override { return services_; }
  SimServices& simServices() { return services_; }
  platform::Processes& processes() override { return processes_; }
  SimProcesses& simProcesses() { return processes_; }
  platform::ProcessList& processList() override { return processList_; }
  SimProcessList& simProcessList() { return processList_; }
  platform::Session& session() override { return session_; }
  SimSession& simSession() { return session_; }
  platform::Shell& shell() override { return shell_; }
  SimShell& simShell() { return shell_; }
  platform::System& system() override { return system_; }
  SimSystem& simSystem() { return system_; }
  platform::CodePage& codePage() override { return codePage_; }
  platform::Profiles& profiles() override { return profiles_; }
  Journal& journal() { return journal_; }
  platform::Bitmaps& bitmaps() override { return bitmaps_; }
  SimBitmaps& simBitmaps() { return bitmaps_; }
  platform::TextRasterizer& textRasterizer() override { return textRasterizer_; }
  FixedCellRasterizer& simTextRasterizer() { return textRasterizer_; }
  // storage_ answers as both devices and volumes, so a disk or volume added there is seen through
  // either interface.
  platform::Devices& devices() override { return storage_; }
  platform::Volumes& volumes() override { return storage_; }
  platform::MessageBoxes& messageBoxes() override { return messageBoxes_; }
  SimStorage& storage() { return storage_; }
  // The drive and all it held are gone, as a RAM disk after a restart.
  void RemoveDrive(char16_t letter) {
    // Both storage_ and files_ forget the letter, so the volume list and the file system agree
    // that the drive is gone.
    storage_.RemoveDriveLetter(letter);
    files_.ClearDrive(letter);
  }
  SimMessageBoxes& simMessageBoxes() { return messageBoxes_; }
  platform::WindowSystem& windowSystem() override { return windows_; }
  headless::HeadlessWindowSystem& headlessWindows() { return windows_; }

 private:
  // Members are built in the order declared here, not the order of their initializers, so each
  // part that takes another by reference comes after it. files_ follows storage_, processes_
  // follows files_ and journal_, session_ follows processes_, processList_ follows system_ (whose
  // ModulePath it reads), and windows_ follows bitmaps_. Destruction runs in reverse, so
  // dependents go first; reordering would hand a part an object not yet built.
  Journal journal_;
  SimRegistry registry_;
  SimModules modules_;
  SimPowerPlans powerPlans_;
  SimSystemRestore systemRestore_;
  SimStorage storage_;
  SimFileSystem files_{storage_};
  SimServices services_{journal_};
  SimProcesses processes_{files_, journal_};
  SimSession session_{journal_, processes_};
  SimShell shell_{files_};
  SimSystem system_{journal_};
  SimProcessList processList_{system_.ModulePath()};
  SimCodePage codePage_;
  SimProfiles profiles_{files_, journal_};
  SimBitmaps bitmaps_;
  FixedCellRasterizer textRasterizer_;
  SimMessageBoxes messageBoxes_;
  headless::HeadlessWindowSystem windows_{bitmaps_};
};

}  // namespace sim

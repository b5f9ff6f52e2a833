/*
 * Binds the power-plan functions at run time. A single process-wide instance loads three system
 * libraries by full path and looks up each export named in a fixed table, storing the addresses in
 * table order. If any library or export is missing, everything is released and nothing stays
 * bound. The wrappers assert IsLoaded, find their row by name and cast its address to the typed
 * signature before calling it.
 */
#include "system/PowerMgr.h"

#include <algorithm>
#include <cstring>

#include "platform/Assert.h"
#include "platform/Machine.h"
#include "system/PowerFunctions.h"

namespace rude {
namespace {

using enum VistaPowerManage::Library;

// Row positions match the slots in entries_. Entry searches by name, so a duplicate name would
// always resolve to its first row.
constexpr VistaPowerManage::EntryPoint EntryPointTable[] = {
    {PowerProfile, "PowerDuplicateScheme"},
    {PowerProfile, "PowerReadFriendlyName"},
    {PowerProfile, "PowerWriteFriendlyName"},
    {PowerProfile, "PowerRestoreDefaultPowerSchemes"},
    {PowerProfile, "PowerRestoreIndividualDefaultPowerScheme"},
    {PowerProfile, "PowerGetActiveScheme"},
    {PowerProfile, "PowerSetActiveScheme"},
    {PowerProfile, "PowerDeleteScheme"},
    {PowerProfile, "PowerReadDescription"},
    {PowerProfile, "PowerWriteDescription"},
    {PowerProfile, "PowerImportPowerScheme"},
    {PowerProfile, "PowerEnumerate"},
    {PowerProfile, "PowerWriteACValueIndex"},
    {PowerProfile, "PowerReadACValueIndex"},
    {PowerProfile, "PowerReadACDefaultIndex"},
    {UserInterface, "RegisterPowerSettingNotification"},
    {UserInterface, "UnregisterPowerSettingNotification"},
    {PowerProfile, "PowerReadSettingAttributes"},
    {PowerProfile, "PowerWriteSettingAttributes"},
    {Kernel, "LocalFree"},
};

}  // namespace

std::span<const VistaPowerManage::EntryPoint> VistaPowerManage::EntryPoints() { return EntryPointTable; }

// A value outside the three gives an empty name.
const char16_t* VistaPowerManage::LibraryFileName(Library library) {
  switch (library) {
    case PowerProfile:
      return u"Powrprof.dll";
    case UserInterface:
      return u"user32.dll";
    case Kernel:
      return u"kernel32.dll";
  }
  return u"";
}

VistaPowerManage& VistaPowerManage::Instance() {
  // Never destroyed: the libraries stay loaded until the process ends, and
  // the machine it was bound through may be gone by the time statics die.
  static VistaPowerManage* instance = new VistaPowerManage(platform::TheMachine().modules(),
                                                                 platform::TheMachine().system().GetSystemDirectory());
  return *instance;
}

VistaPowerManage::VistaPowerManage(platform::Modules& modules, const String& systemFolder) : modules_(modules) {
  static_assert(std::size(EntryPointTable) == EntryPointCount);
  // Libraries are loaded by full path only, so that no copy planted in the
  // program's or the current folder is picked up; without the system folder
  // there is nothing safe to load.
  if (systemFolder.empty()) return;
  auto load = [&](Library library) { return modules_.LoadModule(systemFolder + u"\\" + LibraryFileName(library)); };
  powerProfileModule_ = load(PowerProfile);
  userInterfaceModule_ = load(UserInterface);
  kernelModule_ = load(Kernel);

  // Exports are looked up only when all three libraries loaded. The loop stops at the first
  // missing export and leaves later slots null.
  bool complete = powerProfileModule_ != HModule::Null && userInterfaceModule_ != HModule::Null && kernelModule_ != HModule::Null;
  for (std::size_t i = 0; complete && i < EntryPointCount; ++i) {
    const EntryPoint& entry = EntryPointTable[i];
    HModule module = entry.library == PowerProfile ? powerProfileModule_
                     : entry.library == UserInterface ? userInterfaceModule_
                                                      : kernelModule_;
    entries_[i] = modules_.FindExport(module, entry.name);
    complete = entries_[i] != nullptr;
  }
  // Release drops whatever loaded and clears every slot, so a partial binding never remains.
  if (!complete) Release();
}

VistaPowerManage::~VistaPowerManage() { Release(); }

void VistaPowerManage::Release() {
  // Each handle is reset to Null, so Release running again (after a failed constructor, then in
  // the destructor) releases nothing twice.
  for (HModule* module : {&powerProfileModule_, &userInterfaceModule_, &kernelModule_}) {
    if (*module != HModule::Null) modules_.ReleaseModule(*module);
    *module = HModule::Null;
  }
  entries_.fill(nullptr);
}

template <typename Function>
Function VistaPowerManage::Entry(const char* name) const {
  // Each call runs a linear search by name. An unknown name fails the assertion, and the row's
  // index is the slot in entries_.
  ASSERT(IsLoaded());
  auto found = std::find_if(std::begin(EntryPointTable), std::end(EntryPointTable),
                            [name](const EntryPoint& entry) { return std::strcmp(entry.name, name) == 0; });
  ASSERT(found != std::end(EntryPointTable));
  return reinterpret_cast<Function>(entries_[found - std::begin(EntryPointTable)]);
}

std::uint32_t VistaPowerManage::PowerGetActiveScheme(HKey root, Guid& activePlan) const {
  // The library allocates the plan identifier. It is copied out and freed with LocalFree, and
  // activePlan is left untouched when nothing was allocated. The library's result is passed back
  // unchanged.
  Guid* allocated = nullptr;
  std::uint32_t result = Entry<PowerGetActiveSchemeFunction>("PowerGetActiveScheme")(root, &allocated);
  if (allocated) {
    activePlan = *allocated;
    Entry<LocalFreeFunction>("LocalFree")(allocated);
  }
  return result;
}

std::uint32_t VistaPowerManage::PowerSetActiveScheme(HKey root, const Guid& plan) const {
  return Entry<PowerSetActiveSchemeFunction>("PowerSetActiveScheme")(root, &plan);
}

std::uint32_t VistaPowerManage::PowerReadACValueIndex(HKey root, const Guid& plan, const Guid& subgroup,
                                                      const Guid& setting, std::uint32_t& value) const {
  // The value and default reads share one function type and differ only in the export used.
  return Entry<PowerReadACIndexFunction>("PowerReadACValueIndex")(root, &plan, &subgroup, &setting, &value);
}

std::uint32_t VistaPowerManage::PowerReadACDefaultIndex(HKey root, const Guid& plan, const Guid& subgroup,
                                                        const Guid& setting, std::uint32_t& value) const {
  return Entry<PowerReadACIndexFunction>("PowerReadACDefaultIndex")(root, &plan, &subgroup, &setting, &value);
}

std::uint32_t VistaPowerManage::PowerWriteACValueIndex(HKey root, const Guid& plan, const Guid& subgroup,
                                                       const Guid& setting, std::uint32_t value) const {
  return Entry<PowerWriteACValueIndexFunction>("PowerWriteACValueIndex")(root, &plan, &subgroup, &setting, value);
}

}  // namespace rude

/*
 * Backs the simulated power-profile library. File-scope functions with the library's calling
 * convention forward each export to the SimPowerPlans held in `current`, and RegisterLibraries
 * hands their addresses to SimModules under the export names the program looks up. Constructing a
 * SimPowerPlans makes it current and remembers the one before; destroying it puts that one back,
 * so nested machines see the innermost. Plans live in a map from plan GUID to a map keyed by
 * (subgroup, setting), and only existing plans and settings can be read, written or made active.
 * GetActiveScheme hands out heap copies that LocalFree deletes, and a counter tracks the balance.
 */
#include "sim/SimPowerPlans.h"

#include "platform/Assert.h"
#include "platform/WindowsConstants.h"
#include "system/PowerFunctions.h"

namespace sim {
namespace {

// The SimPowerPlans every export acts on; null while no simulated machine exists.
SimPowerPlans* current = nullptr;

// An export called while no SimPowerPlans exists stops the test here instead of dereferencing
// null.
SimPowerPlans& Current() {
  ASSERT(current != nullptr);
  return *current;
}

// The HKey argument is ignored; each wrapper returns the Win32 code of the member of the same
// name.
std::uint32_t STDCALL PowerGetActiveScheme(HKey, Guid** activePlan) { return Current().GetActiveScheme(activePlan); }
std::uint32_t STDCALL PowerSetActiveScheme(HKey, const Guid* plan) { return Current().SetActiveScheme(plan); }
std::uint32_t STDCALL PowerReadACValueIndex(HKey, const Guid* plan, const Guid* subgroup, const Guid* setting,
                                       std::uint32_t* value) {
  return Current().ReadACValueIndex(plan, subgroup, setting, value);
}
std::uint32_t STDCALL PowerReadACDefaultIndex(HKey, const Guid* plan, const Guid* subgroup, const Guid* setting,
                                         std::uint32_t* value) {
  return Current().ReadACDefaultIndex(plan, subgroup, setting, value);
}
std::uint32_t STDCALL PowerWriteACValueIndex(HKey, const Guid* plan, const Guid* subgroup, const Guid* setting,
                                        std::uint32_t value) {
  return Current().WriteACValueIndex(plan, subgroup, setting, value);
}
// Returns what the member returns, which is always null, as the Win32 LocalFree does on success.
void* STDCALL KernelLocalFree(void* memory) { return Current().LocalFree(memory); }

// The exports the program binds but never calls share this one; a call means
// the program started using a function the simulation does not model yet.
void NotSimulated() { ASSERT(!"power-plan function not simulated"); }

// The caller names the rude:: function type so the pointer is cast from exactly the signature the
// binding will cast it back to.
template <typename Function>
platform::ExportedFunction Export(Function function) {
  return reinterpret_cast<platform::ExportedFunction>(function);
}

}  // namespace

// Becomes current at once and keeps the previous instance, so exports called while a nested
// machine lives act on the nested one. All three shipped plans start with no settings, and
// activePlan_ starts as Balanced.
SimPowerPlans::SimPowerPlans() : previous_(current) {
  current = this;
  for (const Guid& plan : {Balanced, HighPerformance, PowerSaver}) AddPlan(plan);
}

// Restores the instance that was current before this one, so instances are expected to end in
// reverse order of construction for `current` to stay right.
SimPowerPlans::~SimPowerPlans() { current = previous_; }

// operator[] creates an empty plan when absent and leaves an existing plan's settings untouched,
// so adding a plan twice changes nothing.
void SimPowerPlans::AddPlan(const Guid& plan) { plans_[plan]; }

void SimPowerPlans::AddSetting(const Guid& plan, const Guid& subgroup, const Guid& setting, std::uint32_t acValue,
                               std::uint32_t acDefault) {
  // Without this check, operator[] below would create the plan instead of stopping.
  ASSERT(plans_.contains(plan));
  // A setting added twice keeps the later pair of values.
  plans_[plan][{subgroup, setting}] = {acValue, acDefault};
}

// Gives nullopt both for an unknown plan and for a plan lacking the (subgroup, setting) pair.
std::optional<std::uint32_t> SimPowerPlans::AcValue(const Guid& plan, const Guid& subgroup,
                                                    const Guid& setting) const {
  auto found = plans_.find(plan);
  if (found == plans_.end()) return std::nullopt;
  auto entry = found->second.find({subgroup, setting});
  if (entry == found->second.end()) return std::nullopt;
  return entry->second.acValue;
}

// Exports mapped to NotSimulated assert when called; the five Powrprof exports that are modelled
// go through Export, both AC index reads sharing PowerReadACIndexFunction.
void SimPowerPlans::RegisterLibraries(SimModules& modules, const String& folder) {
  modules.AddModule(folder + u"\\Powrprof.dll",
                    {
                        {"PowerDuplicateScheme", &NotSimulated},
                        {"PowerReadFriendlyName", &NotSimulated},
                        {"PowerWriteFriendlyName", &NotSimulated},
                        {"PowerRestoreDefaultPowerSchemes", &NotSimulated},
                        {"PowerRestoreIndividualDefaultPowerScheme", &NotSimulated},
                        {"PowerGetActiveScheme", Export<rude::PowerGetActiveSchemeFunction>(&PowerGetActiveScheme)},
                        {"PowerSetActiveScheme", Export<rude::PowerSetActiveSchemeFunction>(&PowerSetActiveScheme)},
                        {"PowerDeleteScheme", &NotSimulated},
                        {"PowerReadDescription", &NotSimulated},
                        {"PowerWriteDescription", &NotSimulated},
                        {"PowerImportPowerScheme", &NotSimulated},
                        {"PowerEnumerate", &NotSimulated},
                        {"PowerWriteACValueIndex", Export<rude::PowerWriteACValueIndexFunction>(&PowerWriteACValueIndex)},
                        {"PowerReadACValueIndex", Export<rude::PowerReadACIndexFunction>(&PowerReadACValueIndex)},
                        {"PowerReadACDefaultIndex", Export<rude::PowerReadACIndexFunction>(&PowerReadACDefaultIndex)},
                        {"PowerReadSettingAttributes", &NotSimulated},
                        {"PowerWriteSettingAttributes", &NotSimulated},
                    });
  modules.AddModule(folder + u"\\user32.dll", {
                                                  {"RegisterPowerSettingNotification", &NotSimulated},
                                                  {"UnregisterPowerSettingNotification", &NotSimulated},
                                              });
  // LocalFree is registered so the program can release the GUID that PowerGetActiveScheme
  // allocates.
  modules.AddModule(folder + u"\\kernel32.dll", {{"LocalFree", Export<rude::LocalFreeFunction>(&KernelLocalFree)}});
}

// Callers have already checked all three pointers for null. The returned pointer refers into the
// plan's map, so writes through it change the stored setting in place.
SimPowerPlans::Setting* SimPowerPlans::Find(const Guid* plan, const Guid* subgroup, const Guid* setting) {
  auto found = plans_.find(*plan);
  if (found == plans_.end()) return nullptr;
  auto entry = found->second.find({*subgroup, *setting});
  return entry == found->second.end() ? nullptr : &entry->second;
}

// Each successful call allocates a fresh GUID copy and counts it, so a test expecting
// UnfreedAllocations of zero sees any copy not passed to LocalFree.
std::uint32_t SimPowerPlans::GetActiveScheme(Guid** activePlan) {
  if (!activePlan) return ERROR_INVALID_PARAMETER;
  *activePlan = new Guid(activePlan_);
  ++unfreedAllocations_;
  return ERROR_SUCCESS;
}

std::uint32_t SimPowerPlans::SetActiveScheme(const Guid* plan) {
  if (!plan) return ERROR_INVALID_PARAMETER;
  // Only known plans can become active; a failed call leaves both the active plan and the
  // activation count unchanged.
  if (!plans_.contains(*plan)) return ERROR_FILE_NOT_FOUND;
  activePlan_ = *plan;
  ++activations_;
  return ERROR_SUCCESS;
}

std::uint32_t SimPowerPlans::ReadACValueIndex(const Guid* plan, const Guid* subgroup, const Guid* setting,
                                              std::uint32_t* value) {
  if (!plan || !subgroup || !setting || !value) return ERROR_INVALID_PARAMETER;
  Setting* found = Find(plan, subgroup, setting);
  // A missing plan and a missing setting both give ERROR_FILE_NOT_FOUND and leave *value
  // untouched.
  if (!found) return ERROR_FILE_NOT_FOUND;
  *value = found->acValue;
  return ERROR_SUCCESS;
}

std::uint32_t SimPowerPlans::ReadACDefaultIndex(const Guid* plan, const Guid* subgroup, const Guid* setting,
                                                std::uint32_t* value) {
  if (!plan || !subgroup || !setting || !value) return ERROR_INVALID_PARAMETER;
  Setting* found = Find(plan, subgroup, setting);
  if (!found) return ERROR_FILE_NOT_FOUND;
  *value = found->acDefault;
  return ERROR_SUCCESS;
}

std::uint32_t SimPowerPlans::WriteACValueIndex(const Guid* plan, const Guid* subgroup, const Guid* setting,
                                               std::uint32_t value) {
  if (!plan || !subgroup || !setting) return ERROR_INVALID_PARAMETER;
  // Writes change only acValue of an existing setting. They never create a plan or setting, and
  // acDefault keeps what AddSetting gave.
  Setting* found = Find(plan, subgroup, setting);
  if (!found) return ERROR_FILE_NOT_FOUND;
  found->acValue = value;
  return ERROR_SUCCESS;
}

// Null is accepted and ignored. Any other pointer is taken to be a Guid from GetActiveScheme, and
// the counter falls by one per free.
void* SimPowerPlans::LocalFree(void* memory) {
  if (memory) {
    delete static_cast<Guid*>(memory);
    --unfreedAllocations_;
  }
  return nullptr;
}

}  // namespace sim

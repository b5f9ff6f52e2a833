// The simulated machine's power plans and the simulated power-profile library
// that works on them. Each plan holds, per setting, its AC value and its AC
// default; one plan is active. The library's exports are plain functions, as
// a DLL's are, so they act on the SimPowerPlans made last (machines nest).
#pragma once

#include <map>
#include <optional>
#include <tuple>

#include "platform/Guid.h"
#include "sim/SimModules.h"

namespace sim {

class SimPowerPlans {
 public:
  // The three plans Windows ships, Balanced active, with no settings yet.
  static constexpr Guid Balanced = {0x381B4222, 0xF694, 0x41F0, {0x96, 0x85, 0xFF, 0x5B, 0xB2, 0x60, 0xDF, 0x2E}};
  static constexpr Guid HighPerformance = {0x8C5E7FDA, 0xE8BF, 0x4A96, {0x9A, 0x85, 0xA6, 0xE2, 0x3A, 0x8C, 0x63, 0x5C}};
  static constexpr Guid PowerSaver = {0xA1841308, 0x3541, 0x4FAB, {0xBC, 0x81, 0xF7, 0x15, 0x56, 0xF2, 0x0B, 0x4A}};

  SimPowerPlans();
  ~SimPowerPlans();
  SimPowerPlans(const SimPowerPlans&) = delete;
  SimPowerPlans& operator=(const SimPowerPlans&) = delete;

  void AddPlan(const Guid& plan);
  // Adds the setting to `plan` (which must exist) with its AC value and default.
  void AddSetting(const Guid& plan, const Guid& subgroup, const Guid& setting, std::uint32_t acValue,
                  std::uint32_t acDefault);
  std::optional<std::uint32_t> AcValue(const Guid& plan, const Guid& subgroup, const Guid& setting) const;
  const Guid& ActivePlan() const { return activePlan_; }
  // How often a plan was made active through the library.
  int Activations() const { return activations_; }
  // Plan identifiers the library allocated and LocalFree has not freed yet.
  int UnfreedAllocations() const { return unfreedAllocations_; }

  // Registers "Powrprof.dll", "user32.dll" and "kernel32.dll" in `folder`
  // with the exports the power-plan binding looks up.
  void RegisterLibraries(SimModules& modules, const String& folder);

  // The library's behaviour, with Win32 error codes as results.
  std::uint32_t GetActiveScheme(Guid** activePlan);
  std::uint32_t SetActiveScheme(const Guid* plan);
  std::uint32_t ReadACValueIndex(const Guid* plan, const Guid* subgroup, const Guid* setting, std::uint32_t* value);
  std::uint32_t ReadACDefaultIndex(const Guid* plan, const Guid* subgroup, const Guid* setting,
                                   std::uint32_t* value);
  std::uint32_t WriteACValueIndex(const Guid* plan, const Guid* subgroup, const Guid* setting, std::uint32_t value);
  void* LocalFree(void* memory);

 private:
  struct Setting {
    std::uint32_t acValue;
    std::uint32_t acDefault;
  };
  using SettingKey = std::tuple<Guid, Guid>;
  using Plan = std::map<SettingKey, Setting>;

  Setting* Find(const Guid* plan, const Guid* subgroup, const Guid* setting);

  SimPowerPlans* previous_;
  std::map<Guid, Plan> plans_;
  Guid activePlan_ = Balanced;
  int activations_ = 0;
  int unfreedAllocations_ = 0;
};

}  // namespace sim

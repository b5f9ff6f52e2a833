// rude::VistaPowerManage: the power-plan functions of Windows Vista and later,
// bound by name at run time so that the program still runs where any of them
// is missing (then IsLoaded() is false and the V/O Dizozar row goes without).
// One instance per process, made on first use; it owns the libraries it loaded.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/Guid.h"
#include "platform/Modules.h"
#include "platform/RegistryHandle.h"

namespace rude {

class VistaPowerManage {
 public:
  enum class Library { PowerProfile, UserInterface, Kernel };
  struct EntryPoint {
    Library library;
    const char* name;
  };
  // Every function bound, in the order they are looked up. The nineteen power
  // functions, plus LocalFree from the kernel library, with which the plan
  // identifier that PowerGetActiveScheme allocates is handed back.
  static std::span<const EntryPoint> EntryPoints();
  // The file name of `library` inside the system folder.
  static const char16_t* LibraryFileName(Library library);

  // The process-wide instance, bound on the first call and never released.
  static VistaPowerManage& Instance();

  // Binds through `modules` from `systemFolder`; keeps `modules` for the release.
  VistaPowerManage(platform::Modules& modules, const String& systemFolder);
  ~VistaPowerManage();
  VistaPowerManage(const VistaPowerManage&) = delete;
  VistaPowerManage& operator=(const VistaPowerManage&) = delete;

  bool IsLoaded() const { return powerProfileModule_ != HModule::Null; }

  // The Windows functions of the same name; callable only when IsLoaded().
  // Results are Win32 error codes, passed through unchanged. Unlike Windows,
  // PowerGetActiveScheme hands the plan back by value and frees Windows' copy.
  std::uint32_t PowerGetActiveScheme(HKey root, Guid& activePlan) const;
  std::uint32_t PowerSetActiveScheme(HKey root, const Guid& plan) const;
  std::uint32_t PowerReadACValueIndex(HKey root, const Guid& plan, const Guid& subgroup, const Guid& setting,
                                      std::uint32_t& value) const;
  std::uint32_t PowerReadACDefaultIndex(HKey root, const Guid& plan, const Guid& subgroup, const Guid& setting,
                                        std::uint32_t& value) const;
  std::uint32_t PowerWriteACValueIndex(HKey root, const Guid& plan, const Guid& subgroup, const Guid& setting,
                                       std::uint32_t value) const;

 private:
  static constexpr std::size_t EntryPointCount = 20;

  template <typename Function>
  Function Entry(const char* name) const;
  void Release();

  platform::Modules& modules_;
  HModule powerProfileModule_ = HModule::Null;
  HModule userInterfaceModule_ = HModule::Null;
  HModule kernelModule_ = HModule::Null;
  std::array<platform::ExportedFunction, EntryPointCount> entries_{};
};

}  // namespace rude

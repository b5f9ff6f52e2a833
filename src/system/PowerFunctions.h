// The power-plan functions the program calls, typed as the power-profile
// library exports them, so that the bound entry points and the simulated
// library are checked against the same declarations.
#pragma once

#include <cstdint>

#include "platform/Guid.h"
#include "platform/Modules.h"
#include "platform/RegistryHandle.h"

namespace rude {

using PowerGetActiveSchemeFunction = std::uint32_t STDCALL (*)(HKey root, Guid** activePlan);
using PowerSetActiveSchemeFunction = std::uint32_t STDCALL (*)(HKey root, const Guid* plan);
using PowerReadACIndexFunction = std::uint32_t STDCALL (*)(HKey root, const Guid* plan, const Guid* subgroup,
                                                           const Guid* setting, std::uint32_t* value);
using PowerWriteACValueIndexFunction = std::uint32_t STDCALL (*)(HKey root, const Guid* plan, const Guid* subgroup,
                                                                 const Guid* setting, std::uint32_t value);
// LocalFree, for the plan identifier PowerGetActiveScheme allocates.
using LocalFreeFunction = void* STDCALL (*)(void* memory);

}  // namespace rude

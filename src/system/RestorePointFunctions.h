// SRSetRestorePointW of System Restore's client library (srclient.dll), typed
// as the library exports it, and the two records it takes, laid out byte for
// byte as Windows packs them (no padding), so that the restore point and the
// simulated library are checked against the same declarations.
#pragma once

#include <cstdint>

#include "platform/Modules.h"

namespace restore {

inline constexpr std::uint32_t BeginSystemChange = 100;
inline constexpr std::uint32_t EndSystemChange = 101;
// The restore point's type: settings are changed, nothing is installed.
inline constexpr std::uint32_t ModifySettings = 12;
// Characters of the description, its final zero included.
inline constexpr std::size_t DescriptionLength = 256;

#pragma pack(push, 1)
struct RestorePointInfo {
  std::uint32_t eventType = 0;
  std::uint32_t restorePointType = 0;
  std::int64_t sequenceNumber = 0;
  char16_t description[DescriptionLength] = {};
};

struct StateManagerStatus {
  std::uint32_t status = 0;
  std::int64_t sequenceNumber = 0;
};
#pragma pack(pop)

static_assert(sizeof(RestorePointInfo) == 528 && sizeof(StateManagerStatus) == 12);

// A BOOL: non-zero on success, with the outcome's Win32 error in `status`.
using SetRestorePointFunction = std::int32_t STDCALL (*)(RestorePointInfo* info, StateManagerStatus* status);

}  // namespace restore

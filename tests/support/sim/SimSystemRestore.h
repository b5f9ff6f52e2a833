// The simulated System Restore and its client library: restore points begun
// and ended through SRSetRestorePointW, or refused as Windows refuses them
// where System Restore is switched off. The library's export is a plain
// function, as a DLL's is, so it acts on the SimSystemRestore made last
// (machines nest).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Text.h"
#include "sim/SimModules.h"
#include "system/RestorePointFunctions.h"

namespace sim {

class SimSystemRestore {
 public:
  struct RestorePoint {
    String description;
    std::uint32_t restorePointType = 0;
    std::int64_t sequenceNumber = 0;
    bool ended = false;
  };

  SimSystemRestore();
  ~SimSystemRestore();
  SimSystemRestore(const SimSystemRestore&) = delete;
  SimSystemRestore& operator=(const SimSystemRestore&) = delete;

  // Registers "srclient.dll" in `folder` with SRSetRestorePointW.
  void RegisterLibrary(SimModules& modules, const String& folder);
  // Switched off, every call fails with ERROR_SERVICE_DISABLED.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Every point begun, in order.
  const std::vector<RestorePoint>& RestorePoints() const { return points_; }

  // The library's behaviour: a BOOL, the outcome in `status`.
  std::int32_t SetRestorePoint(const restore::RestorePointInfo& info, restore::StateManagerStatus& status);

 private:
  SimSystemRestore* previous_;
  std::vector<RestorePoint> points_;
  bool enabled_ = true;
};

}  // namespace sim

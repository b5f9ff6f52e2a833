// A System Restore point taken before the tool changes the machine, so that
// the user can go back with Windows' own tool. System Restore's client
// library is loaded by full path from the system folder only, so that no
// copy planted beside the program is picked up. The point is begun before
// the changes and ended when this object goes, however the changes ended.
#pragma once

#include <cstdint>

#include "platform/Modules.h"
#include "platform/Text.h"
#include "system/RestorePointFunctions.h"

class SystemRestorePoint {
 public:
  SystemRestorePoint() = default;
  ~SystemRestorePoint();
  SystemRestorePoint(const SystemRestorePoint&) = delete;
  SystemRestorePoint& operator=(const SystemRestorePoint&) = delete;

  // Begins the point under `description` (cut to what the record holds).
  // False where System Restore is switched off, missing or refuses; the
  // caller goes on without it.
  bool Begin(const String& description);

 private:
  HModule module_ = HModule::Null;
  restore::SetRestorePointFunction setRestorePoint_ = nullptr;
  std::int64_t sequenceNumber_ = 0;
  bool begun_ = false;
};

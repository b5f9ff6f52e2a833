// Win32 adapter of the process-list port (the tool-help snapshot).
#pragma once

#include "platform/ProcessList.h"

namespace win32 {

class Win32ProcessList final : public platform::ProcessList {
 public:
  long CreateProcessSnapshot(SnapshotHandle& snapshot) override;
  long Process32First(SnapshotHandle snapshot, platform::ProcessEntry& entry) override;
  long Process32Next(SnapshotHandle snapshot, platform::ProcessEntry& entry) override;
  long CloseHandle(SnapshotHandle snapshot) override;
};

}  // namespace win32

// Simulated list of running programs. A fresh machine runs "System" and the
// program itself (its module's file name); tests start and end others, such
// as a browser, and can make taking a snapshot fail. A snapshot keeps the
// list of its moment, as the tool-help snapshot does.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/ProcessList.h"

namespace sim {

class SimProcessList final : public platform::ProcessList {
 public:
  explicit SimProcessList(const String& ownModulePath);

  // Returns the new process's id.
  std::uint32_t Run(const String& exeFile);
  // Ends every process of that executable name (without regard to case).
  void End(const String& exeFile);
  void FailSnapshots(long error) { snapshotError_ = error; }
  size_t OpenSnapshotCount() const { return snapshots_.size(); }

  long CreateProcessSnapshot(SnapshotHandle& snapshot) override;
  long Process32First(SnapshotHandle snapshot, platform::ProcessEntry& entry) override;
  long Process32Next(SnapshotHandle snapshot, platform::ProcessEntry& entry) override;
  long CloseHandle(SnapshotHandle snapshot) override;

 private:
  struct Snapshot {
    std::vector<platform::ProcessEntry> entries;
    size_t next = 0;
  };
  long Step(SnapshotHandle snapshot, bool fromStart, platform::ProcessEntry& entry);

  std::vector<platform::ProcessEntry> running_;
  std::map<SnapshotHandle, Snapshot> snapshots_;
  std::uint32_t nextId_ = 4;
  std::uintptr_t nextHandle_ = 0x5000;
  long snapshotError_ = 0;
};

}  // namespace sim

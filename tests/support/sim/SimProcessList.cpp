/*
 * Keeps the running programs as a vector and hands out snapshot handles, each owning a copy of
 * that vector plus a read position. Process32First and Process32Next walk the copy through Step,
 * and CloseHandle drops it. Process ids start at 4 and handles at 0x5000, each rising by 4.
 */
#include "sim/SimProcessList.h"

#include <algorithm>

#include "platform/WindowsConstants.h"
#include "sim/CaseFolding.h"

namespace sim {

SimProcessList::SimProcessList(const String& ownModulePath) {
  Run(u"System");
  // For a path without a backslash, find_last_of gives npos and npos + 1 wraps to 0, so the whole
  // string is used. For example, "C:\App\tool.exe" gives "tool.exe", whose id is 8 after System's
  // 4.
  Run(ownModulePath.substr(ownModulePath.find_last_of(u'\\') + 1));
}

std::uint32_t SimProcessList::Run(const String& exeFile) {
  const std::uint32_t id = nextId_;
  nextId_ += 4;
  running_.push_back({id, exeFile});
  return id;
}

void SimProcessList::End(const String& exeFile) {
  std::erase_if(running_, [&](const platform::ProcessEntry& entry) { return SameName(entry.exeFile, exeFile); });
}

long SimProcessList::CreateProcessSnapshot(SnapshotHandle& snapshot) {
  // The handle is made invalid first so a failed call leaves no stale value. The list is copied,
  // so processes run or ended later do not show in this snapshot.
  snapshot = SnapshotHandle::Invalid;
  if (snapshotError_ != ERROR_SUCCESS) return snapshotError_;
  snapshot = static_cast<SnapshotHandle>(nextHandle_);
  nextHandle_ += 4;
  snapshots_[snapshot] = {running_, 0};
  return ERROR_SUCCESS;
}

long SimProcessList::Step(SnapshotHandle snapshot, bool fromStart, platform::ProcessEntry& entry) {
  auto found = snapshots_.find(snapshot);
  if (found == snapshots_.end()) return ERROR_INVALID_HANDLE;
  Snapshot& taken = found->second;
  if (fromStart) taken.next = 0;
  // Past the end the position stays put, so further Next calls keep giving ERROR_NO_MORE_FILES
  // until First rewinds.
  if (taken.next >= taken.entries.size()) return ERROR_NO_MORE_FILES;
  entry = taken.entries[taken.next++];
  return ERROR_SUCCESS;
}

long SimProcessList::Process32First(SnapshotHandle snapshot, platform::ProcessEntry& entry) {
  return Step(snapshot, true, entry);
}

long SimProcessList::Process32Next(SnapshotHandle snapshot, platform::ProcessEntry& entry) {
  return Step(snapshot, false, entry);
}

long SimProcessList::CloseHandle(SnapshotHandle snapshot) {
  return snapshots_.erase(snapshot) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace sim

/*
 * Lists executable names from one snapshot of the process list, and looks a name up in such a
 * list. The snapshot handle is held by an owner whose empty value is SnapshotHandle::Invalid, and
 * that owner closes it on every return.
 */
#include "system/RunningPrograms.h"

#include <algorithm>

#include "platform/HandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace {

// Only a to z are folded; any other letter, accented ones included, must match exactly.
char16_t FoldedAscii(char16_t unit) { return unit >= u'a' && unit <= u'z' ? unit - u'a' + u'A' : unit; }

bool SameFileName(const String& a, const String& b) {
  // ranges::equal also compares lengths, so a mere prefix never matches.
  return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return FoldedAscii(x) == FoldedAscii(y); });
}

}  // namespace

std::optional<std::vector<String>> RunningProgramNames() {
  platform::ProcessList& list = platform::TheMachine().processList();
  platform::HandleOwner<SnapshotHandle, SnapshotHandle::Invalid> snapshot(
      [&list](SnapshotHandle handle) { list.CloseHandle(handle); });
  // A failed call and an invalid handle both give no list.
  if (list.CreateProcessSnapshot(snapshot.Receive()) != ERROR_SUCCESS || !snapshot.IsValid()) return std::nullopt;
  std::vector<String> names;
  platform::ProcessEntry entry;
  // The walk ends at the first call that does not succeed, so a walk that breaks off yields the
  // names gathered so far.
  for (long result = list.Process32First(snapshot.Get(), entry); result == ERROR_SUCCESS;
       result = list.Process32Next(snapshot.Get(), entry)) {
    names.push_back(entry.exeFile);
  }
  return names;
}

bool IsProgramAmong(const String& exeFile, const std::vector<String>& running) {
  return std::ranges::any_of(running, [&](const String& name) { return SameFileName(name, exeFile); });
}

/*
 * Simulates the restore-point service behind an exported plain function, which forwards to the
 * most recently constructed SimSystemRestore. Each instance remembers the previous current one, so
 * destroying instances in reverse order restores the earlier current instance. SetRestorePoint
 * appends a point for each begin and marks it ended on a matching end.
 */
#include "sim/SimSystemRestore.h"

#include "platform/Assert.h"
#include "platform/WindowsConstants.h"

namespace sim {
namespace {

SimSystemRestore* current = nullptr;

std::int32_t STDCALL SRSetRestorePointW(restore::RestorePointInfo* info, restore::StateManagerStatus* status) {
  // A call into the library with no live instance is a programming error.
  ASSERT(current != nullptr);
  return current->SetRestorePoint(*info, *status);
}

}  // namespace

SimSystemRestore::SimSystemRestore() : previous_(current) { current = this; }

SimSystemRestore::~SimSystemRestore() { current = previous_; }

void SimSystemRestore::RegisterLibrary(SimModules& modules, const String& folder) {
  modules.AddModule(folder + u"\\srclient.dll",
                    {{"SRSetRestorePointW", reinterpret_cast<platform::ExportedFunction>(
                                                static_cast<restore::SetRestorePointFunction>(&SRSetRestorePointW))}});
}

std::int32_t SimSystemRestore::SetRestorePoint(const restore::RestorePointInfo& info,
                                               restore::StateManagerStatus& status) {
  if (!enabled_) {
    // In this case the call returns 0, the BOOL failure value.
    status.status = static_cast<std::uint32_t>(ERROR_SERVICE_DISABLED);
    status.sequenceNumber = 0;
    return 0;
  }
  if (info.eventType == restore::BeginSystemChange) {
    String description;
    // Copies the description up to its first zero, or the whole fixed-length field if it has none.
    for (std::size_t i = 0; i < restore::DescriptionLength && info.description[i]; ++i) {
      description += info.description[i];
    }
    // Sequence numbers are 1-based positions, so the third point begun gets 3.
    const auto sequence = static_cast<std::int64_t>(points_.size()) + 1;
    points_.push_back({description, info.restorePointType, sequence, false});
    status.status = 0;
    status.sequenceNumber = sequence;
    return 1;
  }
  // Only a begun point that has not yet ended can be ended. A second end, or a number outside
  // 1..count, falls through to the failure below.
  if (info.eventType == restore::EndSystemChange && info.sequenceNumber >= 1 &&
      info.sequenceNumber <= static_cast<std::int64_t>(points_.size()) &&
      !points_[static_cast<std::size_t>(info.sequenceNumber - 1)].ended) {
    points_[static_cast<std::size_t>(info.sequenceNumber - 1)].ended = true;
    status.status = 0;
    status.sequenceNumber = info.sequenceNumber;
    return 1;
  }
  // The sequence number in `status` is left as it was.
  status.status = static_cast<std::uint32_t>(ERROR_INVALID_PARAMETER);
  return 0;
}

}  // namespace sim

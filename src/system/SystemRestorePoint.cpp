/*
 * Begins a System Restore point in Begin and ends it in the destructor, both through
 * SRSetRestorePointW bound from srclient.dll. Begin stores the module, the function and the
 * sequence number. The destructor sends the end event only when Begin succeeded, and releases the
 * module whenever one was loaded.
 */
#include "system/SystemRestorePoint.h"

#include <algorithm>

#include "platform/Machine.h"

bool SystemRestorePoint::Begin(const String& description) {
  const String systemFolder = platform::TheMachine().system().GetSystemDirectory();
  if (systemFolder.empty()) return false;
  platform::Modules& modules = platform::TheMachine().modules();
  module_ = modules.LoadModule(systemFolder + u"\\srclient.dll");
  if (module_ == HModule::Null) return false;
  setRestorePoint_ =
      reinterpret_cast<restore::SetRestorePointFunction>(modules.FindExport(module_, "SRSetRestorePointW"));
  if (!setRestorePoint_) return false;

  restore::RestorePointInfo info;
  info.eventType = restore::BeginSystemChange;
  info.restorePointType = restore::ModifySettings;
  // Keeps room for the zero: a 300-character description is cut to 255, and the record's
  // zero-filled array supplies the terminator.
  const std::size_t length = std::min(description.size(), restore::DescriptionLength - 1);
  std::copy_n(description.begin(), length, info.description);
  restore::StateManagerStatus status;
  // Only a call that succeeds and says so has a point to end.
  begun_ = setRestorePoint_(&info, &status) != 0 && status.status == 0;
  // Stored even on failure; only begun_ decides whether it is used.
  sequenceNumber_ = status.sequenceNumber;
  return begun_;
}

SystemRestorePoint::~SystemRestorePoint() {
  if (begun_) {
    restore::RestorePointInfo info;
    info.eventType = restore::EndSystemChange;
    info.restorePointType = restore::ModifySettings;
    info.sequenceNumber = sequenceNumber_;
    restore::StateManagerStatus status;
    setRestorePoint_(&info, &status);
  }
  // Released after the end call, since setRestorePoint_ points into this module.
  if (module_ != HModule::Null) platform::TheMachine().modules().ReleaseModule(module_);
}

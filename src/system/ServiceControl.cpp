/*
 * Switches one service on or off through the machine's service manager. OpenAndChangeService opens
 * the manager and then the service with full rights, ChangeService acts on the service's current
 * state, and SetServiceRunning waits one second afterwards whatever happened. A failure at any
 * step is dropped without a report.
 */
#include "system/ServiceControl.h"

#include "platform/HandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace {

constexpr std::uint32_t SettlePause = 1000;
// The manager's full rights, asked of the service too: they cover querying,
// reconfiguring, starting and stopping it.
constexpr std::uint32_t FullAccess = SC_MANAGER_ALL_ACCESS;

platform::Services& Services() { return platform::TheMachine().services(); }

using ServiceOwner = platform::HandleOwner<ServiceHandle, ServiceHandle::Null>;

void ChangeService(ServiceHandle service, bool run) {
  std::uint32_t state = 0;
  // If the query fails, state stays 0, which is not SERVICE_RUNNING, so the service is treated as
  // not running.
  Services().QueryServiceState(service, state);
  bool running = state == SERVICE_RUNNING;
  if (running && !run) {
    // The start type is changed before the stop control; a service already in the wanted state is
    // left untouched, its start type included.
    Services().ChangeServiceStartType(service, SERVICE_DISABLED);
    Services().ControlService(service, SERVICE_CONTROL_STOP);
  } else if (!running && run) {
    Services().ChangeServiceStartType(service, SERVICE_AUTO_START);
    Services().StartService(service);
  }
}

// Both handles close when this returns, the service's before the manager's.
void OpenAndChangeService(const String& serviceName, bool run) {
  auto close = [](ServiceHandle handle) { Services().CloseServiceHandle(handle); };
  ServiceOwner manager(close);
  if (Services().OpenSCManager(FullAccess, manager.Receive()) != ERROR_SUCCESS) return;
  ServiceOwner service(close);
  // An early return here leaves only the manager for its owner to close.
  if (Services().OpenService(manager.Get(), serviceName, FullAccess, service.Receive()) != ERROR_SUCCESS) return;
  ChangeService(service.Get(), run);
}

}  // namespace

int SetServiceRunning(const String& serviceName, bool run) {
  OpenAndChangeService(serviceName, run);
  platform::TheMachine().system().Sleep(SettlePause);
  return 0;
}

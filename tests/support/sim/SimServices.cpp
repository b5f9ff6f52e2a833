/*
 * Keeps services by case-folded name and serves the service-manager calls from them. OpenSCManager
 * gives a manager handle, OpenService gives service handles from it, and Use turns a service
 * handle back into its entry for the query, configure, control and start calls. Configuration
 * changes, control requests, starts and closes are written to the journal.
 */
#include "sim/SimServices.h"

#include "platform/WindowsConstants.h"
#include "sim/CaseFolding.h"

namespace sim {

void SimServices::AddService(const String& name, std::uint32_t startType, std::uint32_t state) {
  // Adding a name again, in any case, replaces the entry; the name as last added is the one the
  // journal shows.
  services_[FoldCase(name)] = {startType, state};
  displayNames_[FoldCase(name)] = name;
}

std::optional<SimServices::Service> SimServices::Find(const String& name) const {
  auto found = services_.find(FoldCase(name));
  if (found == services_.end()) return std::nullopt;
  return found->second;
}

SimServices::Service* SimServices::Use(ServiceHandle handle, String* name) {
  auto open = handles_.find(handle);
  // A manager handle maps to the empty name, so using it for a service call gives
  // ERROR_INVALID_HANDLE.
  if (open == handles_.end() || open->second.empty()) return nullptr;
  if (name) *name = displayNames_[open->second];
  return &services_.at(open->second);
}

long SimServices::OpenSCManager(std::uint32_t, ServiceHandle& manager) {
  manager = ServiceHandle::Null;
  if (managerDenied_) return ERROR_ACCESS_DENIED;
  manager = static_cast<ServiceHandle>(nextHandle_);
  nextHandle_ += 4;
  handles_[manager] = String();
  return ERROR_SUCCESS;
}

long SimServices::OpenService(ServiceHandle manager, const String& name, std::uint32_t, ServiceHandle& service) {
  service = ServiceHandle::Null;
  auto open = handles_.find(manager);
  // Only a manager handle opens services; a service handle passed here is refused.
  if (open == handles_.end() || !open->second.empty()) return ERROR_INVALID_HANDLE;
  if (!services_.count(FoldCase(name))) return ERROR_SERVICE_DOES_NOT_EXIST;
  service = static_cast<ServiceHandle>(nextHandle_);
  nextHandle_ += 4;
  handles_[service] = FoldCase(name);
  return ERROR_SUCCESS;
}

long SimServices::QueryServiceState(ServiceHandle handle, std::uint32_t& currentState) {
  Service* service = Use(handle);
  if (!service) return ERROR_INVALID_HANDLE;
  currentState = service->state;
  return ERROR_SUCCESS;
}

long SimServices::ChangeServiceStartType(ServiceHandle handle, std::uint32_t startType) {
  String name;
  Service* service = Use(handle, &name);
  if (!service) return ERROR_INVALID_HANDLE;
  journal_.Add("ChangeServiceConfig " + TextToUtf8(name) + " start type " + std::to_string(startType));
  service->startType = startType;
  return ERROR_SUCCESS;
}

long SimServices::ControlService(ServiceHandle handle, std::uint32_t control) {
  String name;
  Service* service = Use(handle, &name);
  if (!service) return ERROR_INVALID_HANDLE;
  // The request is journaled before it is checked, so refused controls and stopping a stopped
  // service are recorded too.
  journal_.Add("ControlService " + TextToUtf8(name) + " " + std::to_string(control));
  if (control != SERVICE_CONTROL_STOP) return ERROR_INVALID_PARAMETER;
  if (service->state == SERVICE_STOPPED) return ERROR_SERVICE_NOT_ACTIVE;
  service->state = SERVICE_STOPPED;
  return ERROR_SUCCESS;
}

long SimServices::StartService(ServiceHandle handle) {
  String name;
  Service* service = Use(handle, &name);
  if (!service) return ERROR_INVALID_HANDLE;
  journal_.Add("StartService " + TextToUtf8(name));
  // The start type is checked first, so a disabled service that is running returns
  // ERROR_SERVICE_DISABLED, not ERROR_SERVICE_ALREADY_RUNNING.
  if (service->startType == SERVICE_DISABLED) return ERROR_SERVICE_DISABLED;
  if (service->state == SERVICE_RUNNING) return ERROR_SERVICE_ALREADY_RUNNING;
  service->state = SERVICE_RUNNING;
  return ERROR_SUCCESS;
}

long SimServices::CloseServiceHandle(ServiceHandle handle) {
  String name;
  // Use leaves the name empty for a manager handle, so its close is journaled without a name; an
  // unknown handle is not journaled at all.
  Use(handle, &name);
  if (!handles_.erase(handle)) return ERROR_INVALID_HANDLE;
  journal_.Add("CloseServiceHandle" + (name.empty() ? std::string() : " " + TextToUtf8(name)));
  return ERROR_SUCCESS;
}

}  // namespace sim

// The simulated service control manager: services with a start type and a
// run state. A disabled service refuses to start; stopping and starting take
// effect at once. Every change is written to the journal.
#pragma once

#include <map>
#include <optional>

#include "platform/Services.h"
#include "sim/Journal.h"

namespace sim {

class SimServices final : public platform::Services {
 public:
  explicit SimServices(Journal& journal) : journal_(journal) {}

  struct Service {
    std::uint32_t startType;
    std::uint32_t state;
  };
  void AddService(const String& name, std::uint32_t startType, std::uint32_t state);
  std::optional<Service> Find(const String& name) const;
  // The manager refuses to open, as for a user without administrator rights.
  void DenyManagerAccess() { managerDenied_ = true; }
  size_t OpenHandleCount() const { return handles_.size(); }

  long OpenSCManager(std::uint32_t access, ServiceHandle& manager) override;
  long OpenService(ServiceHandle manager, const String& name, std::uint32_t access,
                   ServiceHandle& service) override;
  long QueryServiceState(ServiceHandle service, std::uint32_t& currentState) override;
  long ChangeServiceStartType(ServiceHandle service, std::uint32_t startType) override;
  long ControlService(ServiceHandle service, std::uint32_t control) override;
  long StartService(ServiceHandle service) override;
  long CloseServiceHandle(ServiceHandle handle) override;

 private:
  // The service behind a handle; null for the manager's handle or a bad one.
  Service* Use(ServiceHandle handle, String* name = nullptr);

  Journal& journal_;
  std::map<String, Service> services_;  // by upper-cased name
  std::map<String, String> displayNames_;
  std::map<ServiceHandle, String> handles_;  // empty name: the manager
  bool managerDenied_ = false;
  std::uintptr_t nextHandle_ = 0x2000;
};

}  // namespace sim

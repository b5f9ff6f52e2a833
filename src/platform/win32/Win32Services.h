// Win32 adapter of the service-manager port.
#pragma once

#include "platform/Services.h"

namespace win32 {

// Has no fields; handles from both OpenSCManager and OpenService are released through
// CloseServiceHandle.
class Win32Services final : public platform::Services {
 public:
  long OpenSCManager(std::uint32_t access, ServiceHandle& manager) override;
  long OpenService(ServiceHandle manager, const String& name, std::uint32_t access,
                   ServiceHandle& service) override;
  // Reports only dwCurrentState, such as SERVICE_RUNNING or SERVICE_STOPPED.
  long QueryServiceState(ServiceHandle service, std::uint32_t& currentState) override;
  long ChangeServiceStartType(ServiceHandle service, std::uint32_t startType) override;
  long ControlService(ServiceHandle service, std::uint32_t control) override;
  long StartService(ServiceHandle service) override;
  long CloseServiceHandle(ServiceHandle handle) override;
};

}  // namespace win32

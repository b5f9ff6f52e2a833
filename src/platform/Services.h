// Port: the service control manager, shaped like OpenSCManagerW,
// OpenServiceW, QueryServiceStatusEx, ChangeServiceConfigW, ControlService,
// StartServiceW and CloseServiceHandle. Each call returns the Win32 error
// code, ERROR_SUCCESS when it succeeded.
#pragma once

#include <cstdint>

#include "platform/Handles.h"
#include "platform/Text.h"

namespace platform {

class Services {
 public:
  virtual ~Services() = default;

  // The local machine's active services database.
  virtual long OpenSCManager(std::uint32_t access, ServiceHandle& manager) = 0;
  virtual long OpenService(ServiceHandle manager, const String& name, std::uint32_t access,
                           ServiceHandle& service) = 0;
  // QueryServiceStatusEx with SC_STATUS_PROCESS_INFO: the current state.
  virtual long QueryServiceState(ServiceHandle service, std::uint32_t& currentState) = 0;
  // ChangeServiceConfigW changing the start type only (SERVICE_NO_CHANGE and
  // nulls for everything else).
  virtual long ChangeServiceStartType(ServiceHandle service, std::uint32_t startType) = 0;
  virtual long ControlService(ServiceHandle service, std::uint32_t control) = 0;
  // StartServiceW without arguments.
  virtual long StartService(ServiceHandle service) = 0;
  virtual long CloseServiceHandle(ServiceHandle handle) = 0;
};

}  // namespace platform

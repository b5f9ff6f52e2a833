/*
 * Wraps the service control manager. A caller opens the local manager, opens a service through it,
 * then queries, reconfigures, controls or starts that service, and closes both handles with
 * CloseServiceHandle. Each method returns ERROR_SUCCESS or the last error, and the open calls
 * store the handle even when it is null.
 */
#include "platform/win32/Win32Services.h"

#include "platform/win32/NativeWindows.h"

#include "platform/win32/WideText.h"

namespace win32 {
namespace {

SC_HANDLE Native(ServiceHandle handle) { return reinterpret_cast<SC_HANDLE>(static_cast<ULONG_PTR>(handle)); }
ServiceHandle FromNative(SC_HANDLE handle) { return static_cast<ServiceHandle>(reinterpret_cast<ULONG_PTR>(handle)); }

long Result(BOOL succeeded) { return succeeded ? ERROR_SUCCESS : static_cast<long>(GetLastError()); }

}  // namespace

long Win32Services::OpenSCManager(std::uint32_t access, ServiceHandle& manager) {
  // Null machine and database names select the active database on the local machine.
  SC_HANDLE opened = OpenSCManagerW(nullptr, nullptr, access);
  manager = FromNative(opened);
  return Result(opened != nullptr);
}

long Win32Services::OpenService(ServiceHandle manager, const String& name, std::uint32_t access,
                                ServiceHandle& service) {
  SC_HANDLE opened = OpenServiceW(Native(manager), Wide(name), access);
  service = FromNative(opened);
  return Result(opened != nullptr);
}

long Win32Services::QueryServiceState(ServiceHandle service, std::uint32_t& currentState) {
  SERVICE_STATUS_PROCESS status{};
  DWORD needed = 0;
  // Only the current state is taken from the record; if the query fails, currentState holds 0 from
  // the zeroed record.
  long result = Result(QueryServiceStatusEx(Native(service), SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status),
                                            sizeof status, &needed));
  currentState = status.dwCurrentState;
  return result;
}

long Win32Services::ChangeServiceStartType(ServiceHandle service, std::uint32_t startType) {
  // SERVICE_NO_CHANGE for the service type and error control, and null for every other field,
  // leaves everything except the start type as it was.
  return Result(ChangeServiceConfigW(Native(service), SERVICE_NO_CHANGE, startType, SERVICE_NO_CHANGE, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

long Win32Services::ControlService(ServiceHandle service, std::uint32_t control) {
  // The status the service reports back is discarded.
  SERVICE_STATUS status{};
  return Result(::ControlService(Native(service), control, &status));
}

// The service's main receives no arguments.
long Win32Services::StartService(ServiceHandle service) { return Result(StartServiceW(Native(service), 0, nullptr)); }

long Win32Services::CloseServiceHandle(ServiceHandle handle) { return Result(::CloseServiceHandle(Native(handle))); }

}  // namespace win32

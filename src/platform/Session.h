// Port: our place in the logon session, shaped like OpenProcessToken on the
// current process, LookupPrivilegeValueW, AdjustTokenPrivileges for one
// privilege, CloseHandle, ExitWindowsEx and the power-profile library's
// IsPwrHibernateAllowed. Calls return the Win32 error code.
#pragma once

#include <cstdint>

#include "platform/Handles.h"
#include "platform/Text.h"

namespace platform {

// A locally unique identifier as LookupPrivilegeValueW returns it.
struct Luid {
  std::uint32_t lowPart = 0;
  std::int32_t highPart = 0;
  bool operator==(const Luid&) const = default;
};

class Session {
 public:
  virtual ~Session() = default;

  virtual long OpenProcessToken(std::uint32_t access, TokenHandle& token) = 0;
  // An empty `systemName` means the local system (a null pointer in Win32).
  virtual long LookupPrivilegeValue(const String& systemName, const String& name, Luid& luid) = 0;
  // AdjustTokenPrivileges(token, FALSE, one privilege with `attributes`, 0,
  // null, null), then the last error: it is ERROR_NOT_ALL_ASSIGNED, though the
  // call succeeded, when the token does not hold the privilege.
  virtual long AdjustTokenPrivilege(TokenHandle token, const Luid& privilege, std::uint32_t attributes) = 0;
  virtual long CloseHandle(TokenHandle token) = 0;
  virtual long ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) = 0;
  // Whether this machine can hibernate: its firmware supports it and
  // hibernation is switched on (PowerCfg -h on).
  virtual bool IsPwrHibernateAllowed() = 0;
};

}  // namespace platform

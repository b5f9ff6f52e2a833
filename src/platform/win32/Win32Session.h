// Win32 adapter of the session port: our process token, ExitWindowsEx and
// whether hibernation is allowed.
#pragma once

#include "platform/Session.h"

namespace win32 {

class Win32Session final : public platform::Session {
 public:
  long OpenProcessToken(std::uint32_t access, TokenHandle& token) override;
  long LookupPrivilegeValue(const String& systemName, const String& name, platform::Luid& luid) override;
  long AdjustTokenPrivilege(TokenHandle token, const platform::Luid& privilege, std::uint32_t attributes) override;
  long CloseHandle(TokenHandle token) override;
  long ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) override;
  bool IsPwrHibernateAllowed() override;
};

}  // namespace win32

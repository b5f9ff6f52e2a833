// The simulated logon session: the privileges our token holds and which of
// them are enabled, and the restart requests made of Windows. Restarting
// needs the shutdown privilege enabled, as ExitWindowsEx does. Hibernation is
// allowed while the machine supports it and PowerCfg -h has left it on, which
// the simulated processes keep.
#pragma once

#include <set>
#include <vector>

#include "platform/Session.h"
#include "sim/Journal.h"
#include "sim/SimProcesses.h"

namespace sim {

class SimSession final : public platform::Session {
 public:
  // The token holds what an administrator's holds, none of it enabled.
  SimSession(Journal& journal, const SimProcesses& processes);

  struct RestartRequest {
    std::uint32_t flags;
    std::uint32_t reason;
  };
  const std::vector<RestartRequest>& RestartRequests() const { return restarts_; }
  bool IsEnabled(const String& privilege) const;
  void RemovePrivilege(const String& privilege);
  void DenyTokenAccess() { tokenDenied_ = true; }
  void RefuseRestart() { restartRefused_ = true; }
  // A machine whose firmware cannot hibernate, whatever PowerCfg says.
  void SetHibernationSupported(bool supported) { hibernationSupported_ = supported; }
  size_t OpenHandleCount() const { return tokens_.size(); }

  long OpenProcessToken(std::uint32_t access, TokenHandle& token) override;
  long LookupPrivilegeValue(const String& systemName, const String& name, platform::Luid& luid) override;
  long AdjustTokenPrivilege(TokenHandle token, const platform::Luid& privilege, std::uint32_t attributes) override;
  long CloseHandle(TokenHandle token) override;
  long ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) override;
  bool IsPwrHibernateAllowed() override { return hibernationSupported_ && processes_.HibernationEnabled(); }

 private:
  Journal& journal_;
  const SimProcesses& processes_;
  std::set<std::uint32_t> held_;     // by LUID low part
  std::set<std::uint32_t> enabled_;
  std::set<TokenHandle> tokens_;
  std::vector<RestartRequest> restarts_;
  bool tokenDenied_ = false;
  bool restartRefused_ = false;
  bool hibernationSupported_ = true;
  std::uintptr_t nextHandle_ = 0x4000;
};

}  // namespace sim

/*
 * Tracks which privileges the simulated token holds and which are enabled, by the low part of the
 * LUID, and records restart requests. Privilege names go to LUIDs through a fixed table; token
 * handles from OpenProcessToken are needed by AdjustTokenPrivilege, and ExitWindowsEx succeeds
 * only after SeShutdownPrivilege has been enabled that way.
 */
#include "sim/SimSession.h"

#include <array>

#include "platform/WindowsConstants.h"
#include "sim/CaseFolding.h"

namespace sim {
namespace {

struct Privilege {
  std::u16string_view name;
  std::uint32_t luid;
};

// Windows' well-known privilege LUIDs.
constexpr std::array<Privilege, 12> KnownPrivileges = {{
    {u"SeCreateTokenPrivilege", 2},
    {u"SeAssignPrimaryTokenPrivilege", 3},
    {u"SeLockMemoryPrivilege", 4},
    {u"SeIncreaseQuotaPrivilege", 5},
    {u"SeTcbPrivilege", 7},
    {u"SeSecurityPrivilege", 8},
    {u"SeTakeOwnershipPrivilege", 9},
    {u"SeLoadDriverPrivilege", 10},
    {u"SeBackupPrivilege", 17},
    {u"SeRestorePrivilege", 18},
    {u"SeShutdownPrivilege", 19},
    {u"SeDebugPrivilege", 20},
}};
constexpr std::uint32_t ShutdownLuid = 19;
// These four, the create-token, assign-primary-token, lock-memory and TCB privileges, are taken
// out of the held set in the constructor.
constexpr std::uint32_t NotHeldByAdministrators[] = {2, 3, 4, 7};

const Privilege* Find(std::u16string_view name) {
  for (const Privilege& privilege : KnownPrivileges) {
    if (SameName(privilege.name, name)) return &privilege;
  }
  return nullptr;
}

std::string NameOf(std::uint32_t luid) {
  for (const Privilege& privilege : KnownPrivileges) {
    if (privilege.luid == luid) return TextToUtf8(privilege.name);
  }
  // An unknown LUID is journaled as its decimal number.
  return std::to_string(luid);
}

}  // namespace

SimSession::SimSession(Journal& journal, const SimProcesses& processes) : journal_(journal), processes_(processes) {
  for (const Privilege& privilege : KnownPrivileges) held_.insert(privilege.luid);
  for (std::uint32_t luid : NotHeldByAdministrators) held_.erase(luid);
}

bool SimSession::IsEnabled(const String& privilege) const {
  const Privilege* known = Find(privilege);
  // A name not in the table is never enabled.
  return known && enabled_.count(known->luid);
}

void SimSession::RemovePrivilege(const String& privilege) {
  if (const Privilege* known = Find(privilege)) {
    held_.erase(known->luid);
    enabled_.erase(known->luid);
  }
}

long SimSession::OpenProcessToken(std::uint32_t, TokenHandle& token) {
  token = TokenHandle::Null;
  if (tokenDenied_) return ERROR_ACCESS_DENIED;
  token = static_cast<TokenHandle>(nextHandle_);
  nextHandle_ += 4;
  tokens_.insert(token);
  return ERROR_SUCCESS;
}

long SimSession::LookupPrivilegeValue(const String&, const String& name, platform::Luid& luid) {
  const Privilege* known = Find(name);
  if (!known) return ERROR_NO_SUCH_PRIVILEGE;
  // The high part is always 0; AdjustTokenPrivilege looks only at the low part.
  luid = {known->luid, 0};
  return ERROR_SUCCESS;
}

long SimSession::AdjustTokenPrivilege(TokenHandle token, const platform::Luid& privilege,
                                      std::uint32_t attributes) {
  if (!tokens_.count(token)) return ERROR_INVALID_HANDLE;
  bool enable = attributes & SE_PRIVILEGE_ENABLED;
  // Journaled before the held check, so a refused attempt is recorded as well.
  journal_.Add(std::string("AdjustTokenPrivileges ") + NameOf(privilege.lowPart) + (enable ? " on" : " off"));
  // A privilege not held, such as one removed with RemovePrivilege, can be neither enabled nor
  // disabled.
  if (!held_.count(privilege.lowPart)) return ERROR_NOT_ALL_ASSIGNED;
  if (enable) {
    enabled_.insert(privilege.lowPart);
  } else {
    enabled_.erase(privilege.lowPart);
  }
  return ERROR_SUCCESS;
}

long SimSession::CloseHandle(TokenHandle token) { return tokens_.erase(token) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

long SimSession::ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) {
  journal_.Add("ExitWindowsEx " + std::to_string(flags) + " " + std::to_string(reason));
  // Both refusals are journaled but not added to RestartRequests; the missing privilege is
  // reported before a refusal set by RefuseRestart.
  if (!enabled_.count(ShutdownLuid)) return ERROR_PRIVILEGE_NOT_HELD;
  if (restartRefused_) return ERROR_ACCESS_DENIED;
  restarts_.push_back({flags, reason});
  return ERROR_SUCCESS;
}

}  // namespace sim

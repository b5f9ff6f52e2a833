/*
 * Adjusts privileges on the current process token and restarts Windows through the machine's
 * session object. AdjustPrivilege opens the token, looks the privilege up by name and applies the
 * given attributes; the token handle's owner closes it on every return. RestartWindows enables the
 * shutdown privilege only on NT, makes the request, then disables the privilege again whether or
 * not Windows accepted it.
 */
#include "system/Privileges.h"

#include "platform/HandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace {

const String ShutdownPrivilege = u"SeShutdownPrivilege";

platform::Session& Session() { return platform::TheMachine().session(); }

bool AdjustPrivilege(const String& name, const String& systemName, std::uint32_t attributes) {
  // The owner closes the token on every path out, the early returns below included.
  platform::HandleOwner<TokenHandle, TokenHandle::Null> token([](TokenHandle handle) { Session().CloseHandle(handle); });
  if (Session().OpenProcessToken(TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Receive()) != ERROR_SUCCESS) {
    return false;
  }
  platform::Luid privilege;
  if (Session().LookupPrivilegeValue(systemName, name, privilege) != ERROR_SUCCESS) return false;
  return Session().AdjustTokenPrivilege(token.Get(), privilege, attributes) == ERROR_SUCCESS;
}

// Maps forceMode to the exit flags: 0 gives reboot only, 1 adds EWX_FORCE, and any other value,
// negatives included, adds EWX_FORCEIFHUNG.
std::uint32_t RestartFlags(int forceMode) {
  if (forceMode == 0) return EWX_REBOOT;
  if (forceMode == 1) return EWX_REBOOT | EWX_FORCE;
  return EWX_REBOOT | EWX_FORCEIFHUNG;
}

}  // namespace

bool IsWindowsNT() {
  platform::OsVersion version;
  return platform::TheMachine().system().GetVersionEx(version) && version.platformId == VER_PLATFORM_WIN32_NT;
}

bool EnablePrivilege(const String& name, const String& systemName) {
  return AdjustPrivilege(name, systemName, SE_PRIVILEGE_ENABLED);
}

bool DisablePrivilege(const String& name, const String& systemName) { return AdjustPrivilege(name, systemName, 0); }

bool RestartWindows(int forceMode, std::uint32_t reason) {
  bool windowsNT = IsWindowsNT();
  // On a failed enable the disable is still attempted before giving up, and no restart is
  // requested; on other platforms no privilege is touched.
  if (windowsNT && !EnablePrivilege(ShutdownPrivilege)) {
    DisablePrivilege(ShutdownPrivilege);
    return false;
  }
  bool accepted = Session().ExitWindowsEx(RestartFlags(forceMode), reason) == ERROR_SUCCESS;
  if (windowsNT) DisablePrivilege(ShutdownPrivilege);
  return accepted;
}

/*
 * A named variable is read and written in the machine-wide Environment key.
 */
#include "tuning/SystemTempFolders.h"

#include "platform/WindowsConstants.h"
#include "system/RegistryKey.h"

namespace {

const String EnvironmentKey = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

}  // namespace

std::optional<String> ReadSystemTempFolder(const String& variable) {
  RegistryKey key(HKEY_LOCAL_MACHINE);
  // This uses OpenKey rather than a read-only open, so reading fails wherever writing would.
  if (!key.OpenKey(EnvironmentKey)) return std::nullopt;
  return key.ReadString(variable);
}

void WriteSystemTempFolder(const String& variable, const String& folder) {
  RegistryKey key(HKEY_LOCAL_MACHINE);
  if (key.OpenKey(EnvironmentKey)) key.WriteExpandString(variable, folder);
}

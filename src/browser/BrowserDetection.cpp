#include "browser/BrowserDetection.h"

#include <vector>

#include "platform/WindowsConstants.h"
#include "system/RegistryKey.h"

namespace {

// Opened without a view flag: a 32-bit program on 64-bit Windows then sees
// the 32-bit view, where 32-bit browsers register themselves.
const String UninstallKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

}  // namespace

bool IsBrowserInstalled(const String& nameFragment) {
  return FindUninstallEntry(HKEY_LOCAL_MACHINE, nameFragment) ||
         FindUninstallEntry(HKEY_CURRENT_USER, nameFragment);
}

bool FindUninstallEntry(HKey rootKey, const String& nameFragment) {
  RegistryKey uninstall(rootKey);
  if (!uninstall.OpenKey(UninstallKey)) return false;
  std::vector<String> entries = uninstall.GetKeyNames();
  RegistryKey entry(rootKey);
  for (const String& name : entries) {
    if (!entry.OpenKey(u"\\" + UninstallKey + u"\\" + name)) continue;
    if (entry.ReadString(u"DisplayName").find(nameFragment) != String::npos) return true;
  }
  return false;
}

#include "browser/IECache.h"

#include "platform/WindowsConstants.h"
#include "system/RegistryKey.h"

namespace {

const String ShellFoldersKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const String CacheValue = u"Cache";

}  // namespace

IECacheState ReadIECacheDir() {
  RegistryKey key(HKEY_CURRENT_USER);
  if (!key.OpenKey(ShellFoldersKey)) return {};
  return {true, key.ReadString(CacheValue)};
}

// Windows expands "%USERPROFILE%" only in a REG_EXPAND_SZ; in a REG_SZ the
// cache would go to a folder literally named so.
void SetIECacheDir(const String& path) {
  RegistryKey key(HKEY_CURRENT_USER);
  if (!key.OpenKey(ShellFoldersKey)) return;
  if (path.find(u'%') != String::npos) {
    key.WriteExpandString(CacheValue, path);
  } else {
    key.WriteString(CacheValue, path);
  }
}

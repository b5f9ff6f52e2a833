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

void SetIECacheDir(const String& path) {
  RegistryKey key(HKEY_CURRENT_USER);
  if (key.OpenKey(ShellFoldersKey)) key.WriteString(CacheValue, path);
}

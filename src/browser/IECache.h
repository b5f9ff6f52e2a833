// Moving Internet Explorer's cache: the current user's shell-folder value
// "Cache", which Windows reads at the next logon. The key is never created.
#pragma once

#include "platform/Text.h"

// The default the page restores, kept unexpanded, and the folder name the
// cache lives in below the chosen folder.
inline constexpr char16_t IEDefaultCacheBase[] = u"%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows";
inline constexpr char16_t IECacheSuffix[] = u"\\Temporary Internet Files";

struct IECacheState {
  bool keyOpened = false;
  String folder;  // as stored, not expanded
};

IECacheState ReadIECacheDir();
// Stores `path` as REG_EXPAND_SZ when it holds a "%" variable such as the
// default's, else as REG_SZ, whatever the value's type was; nothing without
// the key.
void SetIECacheDir(const String& path);

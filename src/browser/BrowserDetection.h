// Whether a browser is installed, judged the way the Browser Cache page needs
// it: by the uninstall entries Windows keeps for all users and for the
// current user. Only registry reads; nothing is kept between calls.
#pragma once

#include "platform/RegistryHandle.h"
#include "platform/Text.h"

// Name fragments the callers look for in the entries' display names.
inline constexpr char16_t ChromeNameFragment[] = u"Chrome";
inline constexpr char16_t FirefoxNameFragment[] = u"Firefox";

// An entry under HKEY_LOCAL_MACHINE or, failing that, HKEY_CURRENT_USER whose
// "DisplayName" contains `nameFragment` (case-sensitive).
bool IsBrowserInstalled(const String& nameFragment);
// The same search in one root key.
bool FindUninstallEntry(HKey rootKey, const String& nameFragment);

// The executables' file names of the running browsers whose caches must not
// be moved under them.
inline constexpr char16_t InternetExplorerExecutable[] = u"iexplore.exe";
inline constexpr char16_t ChromeExecutable[] = u"chrome.exe";
inline constexpr char16_t FirefoxExecutable[] = u"firefox.exe";

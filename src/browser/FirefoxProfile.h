// Where Firefox keeps the profile the program edits: its application-data
// folder, the profile chosen from "profiles.ini", and the preference files
// and default cache folder inside it. Each call reads the profiles file
// afresh; nothing is kept.
#pragma once

#include "platform/Text.h"

// The roaming "Mozilla\Firefox\" folder, ending in a backslash; empty when
// Windows does not tell the application-data folder.
String FirefoxAppDataFolder();
// Whether Firefox has a profile: it writes its profiles file at its first
// start, and before that there is no profile whose preferences could be
// edited.
bool FirefoxHasProfile();
// The chosen profile's path as written in the profiles file, "/" turned into
// "\": relative to FirefoxAppDataFolder unless the profile is marked
// IsRelative=0. Empty without a profiles file or a usable profile.
String FirefoxProfilePath();
// The chosen profile's folder as a full path (FirefoxAppDataFolder itself,
// with a trailing backslash, when there is no profile path).
String FirefoxProfileFolder();
String FirefoxPrefsPath();
String FirefoxUserPrefsPath();
// Where Firefox puts the cache when no preference moves it: the profile's
// path under the local application-data folder (an absolute profile keeps its
// cache in itself).
String FirefoxDefaultCacheFolder();

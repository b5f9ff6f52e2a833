// Moving Google Chrome's disk cache: the "Default" profile's cache folder is
// replaced by a directory symbolic link to the new place, the old folder kept
// beside it as "Cache.bak" and put back on restore.
#pragma once

#include "platform/Text.h"

// The cache folder under the local application-data folder; empty when
// Windows does not tell that folder.
String ChromeCacheFolder();

struct ChromeCacheState {
  bool exists = false;
  String folder;  // the link's target, or the cache folder itself
};

// A link counts as an existing folder even when its target is missing.
ChromeCacheState ReadChromeCacheDir();
// `target` equal to ChromeCacheFolder (exactly) restores the default. True
// when the cache folder ends up as asked: a link that is really there, or a
// plain folder again. A link that cannot be made leaves the cache as it was:
// the folder back under its own name, or the link to the old target.
bool SetChromeCacheDir(const String& target);

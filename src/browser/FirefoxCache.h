// Moving Firefox's disk cache: the folder lives in the preference
// "browser.cache.disk.parent_directory" of the profile's prefs.js or user.js.
// The files are edited as bytes (Firefox writes them in UTF-8): only the
// value between the quotes changes, every other byte stays as it was.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/Text.h"

// Where the quoted value of the preference lies: `start` is 1-based, and both
// are 0 when the preference is not found. An empty value is found, with
// length 0.
struct CacheDirValue {
  std::size_t start = 0;
  std::size_t length = 0;
};

// The preference Firefox would apply: the last `"key", "value"` outside
// comments and other strings, key and value in double quotes and closed.
// Depends on nothing but `text`; any bytes are allowed.
CacheDirValue FindCacheDirValue(std::string_view text);
// The value with doubled backslashes made single, decoded from UTF-8; empty
// when not found.
String ExtractCacheDir(std::string_view text);
// The folder in force: prefs.js's value, else user.js's, else empty. Raises
// the open error when an existing file cannot be read.
String ReadFirefoxCacheDir();
// Writes `folder` into every preference file that already holds the
// preference, an empty value too (prefs.js and user.js: Firefox lets user.js
// override prefs.js at every start), or appends the preference line to prefs.js when neither does. The
// folder itself is not created; Firefox does that.
void SetFirefoxCacheDir(const String& folder);

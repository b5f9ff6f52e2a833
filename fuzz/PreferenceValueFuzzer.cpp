// The bytes of a Firefox preference file (prefs.js or user.js) searched for
// the cache folder's value, through the pure finder and the extraction that
// decodes the value from UTF-8. The value's place must lie inside the text,
// since the writer replaces exactly those bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "browser/FirefoxCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CacheDirValue value = FindCacheDirValue(text);
  bool found = value.start != 0;
  if (found ? value.start - 1 + value.length > text.size() : value.length != 0) std::abort();
  ExtractCacheDir(text);
  return 0;
}

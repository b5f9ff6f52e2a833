#include "browser/FirefoxCache.h"

#include <string>

#include "browser/FirefoxProfile.h"
#include "browser/PreferenceFile.h"
#include "platform/Text.h"

namespace {

constexpr std::string_view QuotedKey = "\"browser.cache.disk.parent_directory\"";
constexpr std::string_view LinePrefix = "user_pref(\"browser.cache.disk.parent_directory\", \"";
constexpr std::string_view LineEnd = "\");\r\n";

std::string ReplacedAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  size_t at = 0;
  for (size_t found; (found = text.find(from, at)) != std::string_view::npos; at = found + from.size()) {
    result.append(text.substr(at, found - at)).append(to);
  }
  return result.append(text.substr(at));
}

struct PreferenceFile {
  String path;
  std::string content;
  bool holdsValue = false;
};

// A file that is not there reads as empty.
PreferenceFile Load(const String& path) {
  PreferenceFile file{path, {}, false};
  if (!path.empty() && FileExists(path)) file.content = ReadPreferenceFile(path);
  file.holdsValue = FindCacheDirValue(file.content).length > 0;
  return file;
}

void WriteFolderInto(PreferenceFile& file, const std::string& escapedFolder) {
  CacheDirValue value = FindCacheDirValue(file.content);
  if (value.length > 0) {
    file.content.replace(value.start - 1, value.length, escapedFolder);
  } else {
    file.content.append(LinePrefix).append(escapedFolder).append(LineEnd);
  }
  WritePreferenceFile(file.path, file.content);
}

}  // namespace

CacheDirValue FindCacheDirValue(std::string_view text) {
  size_t key = text.find(QuotedKey);
  if (key == std::string_view::npos) return {};
  // The character right after the key (the comma) is skipped.
  size_t open = text.find('"', key + QuotedKey.size() + 1);
  if (open == std::string_view::npos) return {};
  size_t close = text.find('"', open + 1);
  if (close == std::string_view::npos) return {};
  return {open + 2, close - open - 1};
}

String ExtractCacheDir(std::string_view text) {
  CacheDirValue value = FindCacheDirValue(text);
  if (value.start == 0) return {};
  return TextFromUtf8(ReplacedAll(text.substr(value.start - 1, value.length), "\\\\", "\\"));
}

String ReadFirefoxCacheDir() {
  String current;
  String prefs = FirefoxPrefsPath();
  if (!prefs.empty() && FileExists(prefs)) current = ExtractCacheDir(ReadPreferenceFile(prefs));
  String userPrefs = FirefoxUserPrefsPath();
  if (current.empty() && !userPrefs.empty() && FileExists(userPrefs)) {
    current = ExtractCacheDir(ReadPreferenceFile(userPrefs));
  }
  return current;
}

void SetFirefoxCacheDir(const String& folder) {
  String prefsPath = FirefoxPrefsPath();
  if (prefsPath.empty()) return;
  // Both are read before either is written, so a file Firefox holds open
  // stops the change before anything is touched.
  PreferenceFile prefs = Load(prefsPath);
  PreferenceFile userPrefs = Load(FirefoxUserPrefsPath());
  std::string escapedFolder = ReplacedAll(TextToUtf8(folder), "\\", "\\\\");
  if (!prefs.holdsValue && !userPrefs.holdsValue) {
    WriteFolderInto(prefs, escapedFolder);
    return;
  }
  if (prefs.holdsValue) WriteFolderInto(prefs, escapedFolder);
  if (userPrefs.holdsValue) WriteFolderInto(userPrefs, escapedFolder);
}

#include "browser/FirefoxCache.h"

#include <algorithm>
#include <string>

#include "browser/FirefoxProfile.h"
#include "browser/PreferenceFile.h"
#include "platform/Text.h"

namespace {

constexpr std::string_view Key = "browser.cache.disk.parent_directory";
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

// Firefox reads its preference files as JavaScript-like text: strings in
// double or single quotes with backslash escapes, "//" and "/* */" comments.
// Users comment lines out in user.js rather than delete them, so neither a
// preference inside a comment nor a "//" inside a string may be taken for
// what it looks like. Outside strings, comments and blanks every byte is a
// token of its own.
struct Token {
  enum class Kind { End, Symbol, DoubleQuoted, OtherString };
  Kind kind = Kind::End;
  size_t begin = 0;  // a string's opening quote
  size_t end = 0;    // one past the token
};

size_t AfterComment(std::string_view text, size_t at) {
  if (text.substr(at, 2) == "//") return std::min(text.find('\n', at), text.size());
  if (text.substr(at, 2) == "/*") {
    size_t close = text.find("*/", at + 2);
    return close == std::string_view::npos ? text.size() : close + 2;
  }
  return at;
}

// An unclosed string is a syntax error that ends Firefox's reading of the
// file, never a value.
Token StringAt(std::string_view text, size_t begin) {
  char quote = text[begin];
  for (size_t at = begin + 1; at < text.size(); ++at) {
    if (text[at] == '\\') {
      ++at;
    } else if (text[at] == quote) {
      return {quote == '"' ? Token::Kind::DoubleQuoted : Token::Kind::OtherString, begin, at + 1};
    }
  }
  return {Token::Kind::OtherString, begin, text.size()};
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

Token NextToken(std::string_view text, size_t at) {
  while (at < text.size()) {
    if (IsBlank(text[at])) {
      ++at;
    } else if (size_t after = AfterComment(text, at); after != at) {
      at = after;
    } else if (text[at] == '"' || text[at] == '\'') {
      return StringAt(text, at);
    } else {
      return {Token::Kind::Symbol, at, at + 1};
    }
  }
  return {};
}

std::string_view Inside(const Token& string, std::string_view text) {
  return text.substr(string.begin + 1, string.end - string.begin - 2);
}

// The key in double quotes, a comma, and the value in double quotes.
bool IsCacheDirPreference(const Token& key, const Token& comma, const Token& value, std::string_view text) {
  return key.kind == Token::Kind::DoubleQuoted && Inside(key, text) == Key && comma.kind == Token::Kind::Symbol &&
         text[comma.begin] == ',' && value.kind == Token::Kind::DoubleQuoted;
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
  file.holdsValue = FindCacheDirValue(file.content).start > 0;
  return file;
}

void WriteFolderInto(PreferenceFile& file, const std::string& escapedFolder) {
  CacheDirValue value = FindCacheDirValue(file.content);
  if (value.start > 0) {
    file.content.replace(value.start - 1, value.length, escapedFolder);
  } else {
    file.content.append(LinePrefix).append(escapedFolder).append(LineEnd);
  }
  WritePreferenceFile(file.path, file.content);
}

}  // namespace

CacheDirValue FindCacheDirValue(std::string_view text) {
  CacheDirValue found;
  Token beforeLast, last;
  for (Token token = NextToken(text, 0); token.kind != Token::Kind::End; token = NextToken(text, token.end)) {
    if (IsCacheDirPreference(beforeLast, last, token, text)) found = {token.begin + 2, token.end - token.begin - 2};
    beforeLast = last;
    last = token;
  }
  return found;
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

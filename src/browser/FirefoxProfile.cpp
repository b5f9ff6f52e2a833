/*
 * Finds the Firefox profile in use and the paths built on it. The roaming application-data folder
 * gives profiles.ini, which is parsed as UTF-8 bytes into sections. A profile is then chosen: an
 * install's default first, then the profile marked as default, then Profile0. Every path that
 * depends on the profile reads and parses profiles.ini again, so nothing is kept between calls.
 */
#include "browser/FirefoxProfile.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "browser/PreferenceFile.h"
#include "platform/Machine.h"
#include "platform/Text.h"
#include "platform/WindowsConstants.h"

namespace {

constexpr char16_t MozillaFirefox[] = u"\\Mozilla\\Firefox\\";
constexpr char16_t ProfilesFile[] = u"profiles.ini";

struct IniSection {
  std::string name;
  std::vector<std::pair<std::string, std::string>> entries;
};

struct ChosenProfile {
  String path;
  // Stays true unless the section says IsRelative=0, so a missing key counts as relative.
  bool isRelative = true;
};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Section and key names compare without case, as Windows' INI reader does.
bool SameAsciiName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool StartsWithAsciiName(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameAsciiName(text.substr(0, prefix.size()), prefix);
}

std::string_view Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Firefox writes profiles.ini itself, in UTF-8; it is read as bytes rather
// than through the system's INI reader, which would take it as ANSI text.
std::vector<IniSection> ParseIni(std::string_view text) {
  std::vector<IniSection> sections;
  constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  // A leading UTF-8 byte order mark is skipped; otherwise a first line of "[General]" would not be
  // seen as a section header.
  size_t at = text.substr(0, ByteOrderMark.size()) == ByteOrderMark ? ByteOrderMark.size() : 0;
  // The test is `<=` so that a last line without a newline is still read. For "a\nb": "a" ends at
  // 1, then "b" runs to 3, and `at` becomes 4 and ends the loop.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trimmed(text.substr(at, end - at));
    at = end + 1;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      sections.push_back({std::string(Trimmed(line.substr(1, line.size() - 2))), {}});
      continue;
    }
    size_t equals = line.find('=');
    // Skips lines before the first section, lines without '=' and ';' comments. An empty line has
    // no '=', so front() is never reached on it.
    if (sections.empty() || equals == std::string_view::npos || line.front() == ';') continue;
    sections.back().entries.emplace_back(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
  }
  return sections;
}

std::optional<std::string> ValueOf(const IniSection& section, std::string_view key) {
  for (const auto& [name, value] : section.entries) {
    if (SameAsciiName(name, key)) return value;
  }
  return std::nullopt;
}

bool IsProfileSection(const IniSection& section) {
  std::string_view name = section.name;
  // A bare "Profile" is refused, and only digits may follow it: "Profile0" and "Profile12" pass,
  // "ProfileX" does not.
  if (!StartsWithAsciiName(name, "Profile") || name.size() == 7) return false;
  return name.substr(7).find_first_not_of("0123456789") == std::string_view::npos;
}

ChosenProfile ProfileOf(const IniSection& section) {
  std::string path = ValueOf(section, "Path").value_or("");
  // A missing IsRelative is nullopt, which is unequal to "0", so the path counts as relative.
  return {TextFromUtf8(path), ValueOf(section, "IsRelative") != "0"};
}

// Since Firefox 67 each installation names its own profile in an [Install...]
// section, and Profile0 is often an old one nobody uses any more; so that
// comes first, then the profile marked as default, then Profile0.
ChosenProfile ChooseProfile(const std::vector<IniSection>& sections) {
  for (const IniSection& install : sections) {
    if (!StartsWithAsciiName(install.name, "Install")) continue;
    std::string path = ValueOf(install, "Default").value_or("");
    if (path.empty()) continue;
    for (const IniSection& profile : sections) {
      // The install's Default is matched exactly, with case, against each profile's Path.
      if (IsProfileSection(profile) && ValueOf(profile, "Path") == path) return ProfileOf(profile);
    }
    // Only the first Install section with a non-empty Default is used. A path no profile section
    // names is taken as relative.
    return {TextFromUtf8(path), true};
  }
  for (const IniSection& profile : sections) {
    if (IsProfileSection(profile) && ValueOf(profile, "Default") == "1") return ProfileOf(profile);
  }
  for (const IniSection& profile : sections) {
    if (SameAsciiName(profile.name, "Profile0")) return ProfileOf(profile);
  }
  return {};
}

ChosenProfile ReadChosenProfile() {
  String folder = FirefoxAppDataFolder();
  if (folder.empty()) return {};
  std::optional<std::string> text = ReadSharedFile(folder + ProfilesFile);
  if (!text) return {};
  ChosenProfile profile = ChooseProfile(ParseIni(*text));
  // profiles.ini uses forward slashes, so "Profiles/abc.default" becomes "Profiles\abc.default".
  for (char16_t& c : profile.path) {
    if (c == u'/') c = u'\\';
  }
  return profile;
}

String SpecialFolder(int csidl) {
  String path;
  // Any failure from the shell gives an empty path.
  if (platform::TheMachine().shell().GetFolderPathW(csidl, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
  return path;
}

// Without the application-data folder there is no path at all, rather than
// one in the root of the current drive.
String InProfile(std::u16string_view name) {
  String folder = FirefoxProfileFolder();
  return folder.empty() ? String() : folder + String(name);
}

}  // namespace

String FirefoxAppDataFolder() {
  String roaming = SpecialFolder(CSIDL_APPDATA);
  return roaming.empty() ? String() : roaming + MozillaFirefox;
}

String FirefoxProfilePath() { return ReadChosenProfile().path; }

String FirefoxProfileFolder() {
  String appData = FirefoxAppDataFolder();
  if (appData.empty()) return {};
  ChosenProfile profile = ReadChosenProfile();
  // An absolute profile path is returned as it stands.
  return profile.isRelative ? appData + profile.path : profile.path;
}

String FirefoxPrefsPath() { return InProfile(u"\\prefs.js"); }

String FirefoxUserPrefsPath() { return InProfile(u"\\user.js"); }

String FirefoxDefaultCacheFolder() {
  ChosenProfile profile = ReadChosenProfile();
  // A relative profile is joined to the local application-data folder instead, as in
  // Local\Mozilla\Firefox\Profiles\abc.default.
  if (!profile.isRelative) return profile.path;
  String local = SpecialFolder(CSIDL_LOCAL_APPDATA);
  return local.empty() ? String() : local + MozillaFirefox + profile.path;
}

bool FirefoxHasProfile() {
  const String folder = FirefoxAppDataFolder();
  // Only checks that profiles.ini exists; it is not parsed.
  return !folder.empty() && FileExists(folder + u"profiles.ini");
}

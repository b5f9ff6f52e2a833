/*
 * Builds the state report line by line and turns its outcome into an exit code.
 * ReportFileFromCommandLine takes the file name from a leading switch. WriteStateReport then has
 * ReadStateReport run each reader in a fixed order through ReportLines and writes the text. A
 * reader returns the value's wording or throws with a reason; ReportLines writes that reason into
 * the line and marks the report incomplete, so the later lines still come.
 */
#include "shell/StateReport.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "TunaraVersion.h"
#include "browser/BrowserDetection.h"
#include "browser/ChromeCache.h"
#include "browser/FirefoxCache.h"
#include "browser/FirefoxProfile.h"
#include "browser/IECache.h"
#include "platform/WindowsConstants.h"
#include "ramdisk/RamDiskQueries.h"
#include "system/OperationError.h"
#include "system/PowerMgr.h"
#include "system/RegistryKey.h"
#include "system/TextFile.h"
#include "tuning/Hibernation.h"
#include "tuning/PageFiles.h"
#include "tuning/SearchIndex.h"
#include "tuning/SystemTempFolders.h"
#include "tuning/TargetDrive.h"
#include "tuning/TimeStamps.h"
#include "ui/pages/UiPerformanceTools.h"

namespace {

constexpr char16_t FileSystemKey[] = u"SYSTEM\\CurrentControlSet\\Control\\FileSystem";
constexpr char16_t WindowsTempDefault[] = u"%SystemRoot%\\TEMP";

// Only space and tab count; any other whitespace, such as a line break, stays in the text.
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }

String Trimmed(std::u16string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return String(text);
}

// Case-insensitive only for the ASCII letters A to Z; other characters must match exactly, and
// texts of different lengths never match.
bool SameText(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Separates items with "; " and puts none before the first: {"D:", "E:"} gives "D:; E:", and an
// empty list gives an empty text.
String Joined(const std::vector<String>& items) {
  String text;
  for (const String& item : items) text += (text.empty() ? u"" : u"; ") + item;
  return text;
}

[[noreturn]] void Unreadable(const String& why) { throw OperationError(why); }

// The report's lines: a setting that cannot be read says why on its own
// line and makes the report incomplete; the others still follow.
class ReportLines {
 public:
  // A reader that throws a std::exception yields "name: unreadable: <message>"; anything else
  // thrown is not caught here. Each line ends with CR LF, e.g. "TRIM: enabled (DisableDeleteNotify
  // not set)\r\n".
  void Add(const char* name, const std::function<String()>& read) {
    String value;
    try {
      value = read();
    } catch (const std::exception& error) {
      value = u"unreadable: " + TextFromUtf8(error.what());
      report_.complete = false;
    }
    report_.text += std::string(name) + ": " + TextToUtf8(value) + "\r\n";
  }
  void Text(const std::string& line) { report_.text += line + "\r\n"; }
  // The note is added once, as the last line, and only when some Add caught an error.
  StateReport Finish() {
    if (!report_.complete) Text("Some settings could not be read; their lines say why.");
    return report_;
  }

 private:
  StateReport report_;
};

String PageFiles() {
  const std::optional<std::vector<String>> entries = ReadPageFileEntries();
  if (!entries) Unreadable(u"the memory management key cannot be opened");
  // An empty list means no page file at all; only the first entry is checked for the leading "?"
  // that is reported as automatic.
  if (entries->empty()) return u"none (optimized)";
  if (entries->front().starts_with(u"?")) return u"automatic (Windows default): " + Joined(*entries);
  return Joined(*entries);
}

String SearchIndexFolder() {
  const std::optional<String> current = CurrentSearchIndexFolder();
  if (!current) return u"none (Windows Search names no data folder that exists)";
  // The compare ignores ASCII letter case, so a path that differs from SearchDataRoot only in case
  // still counts as home.
  return *current + (SameText(*current, SearchDataRoot()) ? u" (home)" : u" (moved)");
}

String TempFolder(const String& variable) {
  const std::optional<String> folder = ReadSystemTempFolder(variable);
  if (!folder) Unreadable(u"the system environment cannot be opened (administrator rights needed)");
  if (folder->empty()) return u"not set";
  // The compare is with the unexpanded text, so only a value written as %SystemRoot%\TEMP, in any
  // letter case, is marked as the default.
  return *folder + (SameText(*folder, WindowsTempDefault) ? u" (Windows default)" : u"");
}

String InternetExplorerCache() {
  const IECacheState state = ReadIECacheDir();
  if (!state.keyOpened) Unreadable(u"the user's shell folders key cannot be opened");
  return state.folder.empty() ? u"not set" : state.folder;
}

String ChromeCache() {
  if (!IsBrowserInstalled(ChromeNameFragment)) return u"not installed";
  const ChromeCacheState state = ReadChromeCacheDir();
  if (!state.exists) return u"no cache folder yet";
  // Unlike the other folder checks, this compare is exact, letter case included.
  return state.folder + (state.folder == ChromeCacheFolder() ? u" (default)" : u" (moved)");
}

String FirefoxCache() {
  if (!IsBrowserInstalled(FirefoxNameFragment)) return u"not installed";
  if (!FirefoxHasProfile()) return u"no profile yet";
  const String folder = ReadFirefoxCacheDir();
  return folder.empty() ? u"in the profile (default)" : folder + u" (moved)";
}

String PowerSetting(const rude::VistaPowerManage& power) {
  if (!power.IsLoaded()) return u"not available (Windows has no power-plan functions)";
  const std::optional<std::uint32_t> value = ReadIoBoosterValue(power);
  if (!value) Unreadable(u"the active power plan cannot be read");
  return *value == 0 ? u"optimized" : u"Windows default";
}

String Trim() {
  RegistryKey key(HKEY_LOCAL_MACHINE);
  // A key that cannot be opened, or a missing value, counts as TRIM enabled rather than
  // unreadable.
  if (!key.OpenKeyReadOnly(FileSystemKey) || !key.ValueExists(u"DisableDeleteNotify")) {
    return u"enabled (DisableDeleteNotify not set)";
  }
  const std::int32_t value = key.ReadInteger(u"DisableDeleteNotify");
  const String number = TextFromUtf8(std::to_string(value));
  // Any nonzero value counts as disabled and is shown with its number: a value of 1 gives
  // "disabled (DisableDeleteNotify = 1)".
  return value == 0 ? u"enabled (DisableDeleteNotify = 0)" : u"disabled (DisableDeleteNotify = " + number + u")";
}

String RamDisks() {
  std::vector<String> drives;
  ListRamDiskDrives(drives);
  return drives.empty() ? u"none" : Joined(drives);
}

String DataDrives() {
  std::vector<String> drives;
  FindDataDrives(drives);
  return drives.empty() ? u"none" : Joined(drives);
}

// The drive Auto Optimization would choose, as it chooses: a RAM disk when
// there is one, else a data drive, the one with the most room.
String AutoOptimizationTarget() {
  std::vector<String> drives;
  ListRamDiskDrives(drives);
  if (!drives.empty()) {
    const String target = DriveWithMostFreeSpace(drives);
    return target.empty() ? u"none: no RAM disk reports free space, so Auto Optimization would refuse"
                          : target + u" (the RAM disk with the most free space)";
  }
  // The vector is still empty here, since finding a RAM disk above returns earlier.
  FindDataDrives(drives);
  if (drives.empty()) {
    return u"none: no RAM disk, and no data drive beside the system drive, RAM disks and solid-state drives";
  }
  const String target = DriveWithMostFreeSpace(drives);
  return target.empty() ? u"none: no data drive reports free space, so Auto Optimization would refuse"
                        : target + u" (no RAM disk; the data drive with the most free space)";
}

}  // namespace

// Trace: "  -Report "C:\a b.txt" " is trimmed, the switch matches regardless of case, and a space
// follows it. The rest is trimmed to the quoted name and loses its quotes, giving C:\a b.txt.
std::optional<String> ReportFileFromCommandLine(std::u16string_view commandLine) {
  String text = Trimmed(commandLine);
  const std::u16string_view switchName = ReportSwitch;
  if (text.size() < switchName.size() || !SameText(std::u16string_view(text).substr(0, switchName.size()), switchName)) {
    return std::nullopt;
  }
  // The switch must end at a space or tab, so "-reportx" asks for no report; "-report" alone gives
  // an empty name.
  if (text.size() > switchName.size() && !IsSpace(text[switchName.size()])) return std::nullopt;
  String file = Trimmed(std::u16string_view(text).substr(switchName.size()));
  // Only a pair of quotes at both ends is removed; a lone quote stays in the name.
  if (file.size() >= 2 && file.front() == u'"' && file.back() == u'"') file = file.substr(1, file.size() - 2);
  return file;
}

StateReport ReadStateReport(const rude::VistaPowerManage& power) {
  ReportLines lines;
  lines.Text("Vexa SSD Brisko " TUNARA_VERSION_TEXT " state report");
  lines.Add("Hibernation", [] { return IsHibernationOn() ? u"on (Windows default)" : u"off (optimized)"; });
  lines.Add("Page files", PageFiles);
  lines.Add("Time stamps",
            [] { return ReadTimestampState() ? u"written (Windows default)" : u"not written (optimized)"; });
  lines.Add("Search index folder", SearchIndexFolder);
  lines.Add("TEMP", [] { return TempFolder(u"TEMP"); });
  lines.Add("TMP", [] { return TempFolder(u"TMP"); });
  lines.Add("Internet Explorer cache", InternetExplorerCache);
  lines.Add("Chrome cache", ChromeCache);
  lines.Add("Firefox cache", FirefoxCache);
  // power is captured by reference; the lambda runs inside this Add call, while the caller's
  // object is still alive.
  lines.Add("V/O Dizozar (power plan)", [&power] { return PowerSetting(power); });
  lines.Add("TRIM", Trim);
  lines.Add("RAM disks", RamDisks);
  lines.Add("Data drives", DataDrives);
  lines.Add("Auto Optimization target", AutoOptimizationTarget);
  return lines.Finish();
}

StateReportResult WriteStateReport(const String& path) {
  // Checked before reading, so an empty name reads nothing and gives exit code 2.
  if (path.empty()) return ReportNotWritten;
  const StateReport report = ReadStateReport(rude::VistaPowerManage::Instance());
  if (!WriteTextFile(path, report.text)) return ReportNotWritten;
  // A written file gives 0 when every reader succeeded and 1 otherwise; a failed write gives 2
  // even though the state was read.
  return report.complete ? ReportComplete : ReportIncomplete;
}

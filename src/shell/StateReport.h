// The state report: for an administrator's script, the current state of
// every setting the program manages and the drive Auto Optimization would
// choose, written as UTF-8 text to a file, with
// no window shown and nothing changed.
//
//   Tunara.exe -report "C:\path\state.txt"
//
// The switch must come first; everything after it is the file name (quotes
// around it are taken off). Other switches are not looked at, so a file name
// that happens to hold "-default" starts no restore.
#pragma once

#include <optional>
#include <string_view>

#include "platform/Text.h"
#include "system/PowerMgr.h"

inline constexpr char16_t ReportSwitch[] = u"-report";

// The exit codes of a report run.
enum StateReportResult {
  ReportComplete = 0,    // every setting was read
  ReportIncomplete = 1,  // written, but some setting could not be read (the file says which)
  ReportNotWritten = 2,  // no file name, or the file could not be written
};

// The file name when the command line asks for a report (empty when the
// switch has no file name); nothing otherwise.
std::optional<String> ReportFileFromCommandLine(std::u16string_view commandLine);

// The report's text, and whether every setting could be read.
struct StateReport {
  std::string text;  // UTF-8, CR LF line ends
  bool complete = true;
};
StateReport ReadStateReport(const rude::VistaPowerManage& power);

// Reads the state, with the process's power-plan functions, and writes it to
// `path`.
StateReportResult WriteStateReport(const String& path);

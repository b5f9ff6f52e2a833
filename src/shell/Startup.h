// The program's run from its command line to its exit code, on whatever
// machine is installed: one instance per session, the switches, the three
// forms, then the message loop or, with "-default", the silent restore of
// every settings page.
#pragma once

#include <string_view>

// The text after the program name. The exit code: 0, except for a silent
// default run in which a page failed (1); what failed is then written to
// DefaultRunLogName beside the program.
int RunTunara(std::u16string_view commandLine);

inline constexpr char16_t DefaultRunLogName[] = u"Tunara-default.log";

class TfrmTunara;

// The silent default run on the window's settings pages: each restores its
// defaults on its own, so one that fails does not keep the next from its
// turn; no window shows. The optimized marker goes in any case. 0 when all succeeded (an old log is removed), else
// 1 with one line per failure in the log.
int RestoreDefaultsSilently(TfrmTunara& mainWindow);

// The two process-wide flags the command-line switches set at start-up, and
// the gate through which every page asks to restart Windows.
#pragma once

#include <string_view>

struct ProcessFlags {
  // "-debug" or "-default" given: no restart is ever requested.
  bool RestartSuppressed = false;
  // "-default" given: defaults are restored without any window, and every
  // dialog answers as if accepted.
  bool SilentDefaultRun = false;
};

// The flags of this process; both false until the switches are read.
ProcessFlags& TheProcessFlags();

// Sets the flags from the command line (the text after the program name).
// The switches are found anywhere in the lower-cased text, also inside
// longer words; flags are only ever set, never cleared.
void ApplyCommandLineSwitches(std::u16string_view commandLine);

// Restarts Windows unless restarts are suppressed.
void RestartComputerIfAllowed();

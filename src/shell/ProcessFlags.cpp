#include "shell/ProcessFlags.h"

#include <algorithm>

#include "platform/Text.h"
#include "system/Privileges.h"

namespace {

// Only ASCII letters need folding: neither switch holds a letter whose
// lower-case form comes from outside ASCII.
char16_t Lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + 0x20 : unit; }

}  // namespace

ProcessFlags& TheProcessFlags() {
  static ProcessFlags flags;
  return flags;
}

void ApplyCommandLineSwitches(std::u16string_view commandLine) {
  String text(commandLine);
  std::transform(text.begin(), text.end(), text.begin(), Lower);
  ProcessFlags& flags = TheProcessFlags();
  if (text.find(u"-debug") != String::npos) flags.RestartSuppressed = true;
  if (text.find(u"-default") != String::npos) {
    flags.SilentDefaultRun = true;
    flags.RestartSuppressed = true;
  }
}

void RestartComputerIfAllowed() {
  if (!TheProcessFlags().RestartSuppressed) RestartWindows(0, 0);
}

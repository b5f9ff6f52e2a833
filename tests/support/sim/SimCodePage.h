// The simulated ANSI code page: Windows-1252, with "?" for every character
// it lacks; Windows would best-fit a few of them (a Greek capital omega
// becomes "O"), which nothing in the program depends on.
#pragma once

#include "platform/CodePage.h"
#include "sim/Windows1252.h"

namespace sim {

class SimCodePage final : public platform::CodePage {
 public:
  String AnsiToText(std::string_view bytes) override { return Windows1252ToText(bytes); }
  AnsiString TextToAnsi(std::u16string_view text) override { return Windows1252FromText(text); }
};

}  // namespace sim

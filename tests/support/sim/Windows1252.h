// The simulated machine's ANSI code page: Windows-1252, with '?' for UTF-16
// units it cannot represent, as WideCharToMultiByte does by default.
#pragma once

#include "platform/Text.h"

namespace sim {

AnsiString Windows1252FromText(std::u16string_view text);
String Windows1252ToText(std::string_view bytes);

}  // namespace sim

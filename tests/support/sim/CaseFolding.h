// Windows compares file, service and INI names without case. Upper-casing
// ASCII and Latin-1 covers every name the program and its tests use.
#pragma once

#include "platform/Text.h"

namespace sim {

String FoldCase(std::u16string_view text);
bool SameName(std::u16string_view a, std::u16string_view b);
AnsiString FoldCaseAnsi(std::string_view text);

}  // namespace sim

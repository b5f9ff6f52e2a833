// Writing a whole text file in one go, as the program's logs and reports are
// written: the file is made anew (an old one replaced) and holds `text`'s
// bytes as they are.
#pragma once

#include <string>

#include "platform/Text.h"

// False when the file cannot be made or not all bytes were written.
bool WriteTextFile(const String& path, const std::string& text);

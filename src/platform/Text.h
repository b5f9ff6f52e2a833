// Text types shared by every layer. Windows speaks UTF-16, so does the program;
// 8-bit text in the ANSI code page appears only where the program's own data
// are 8-bit (page-file multi-string, INI files, the folder picker's result).
#pragma once

#include <string>
#include <string_view>

using String = std::u16string;
using AnsiString = std::string;

// UTF-8 for diagnostics (exception what(), test output). Unpaired surrogates
// become U+FFFD rather than invalid bytes.
std::string TextToUtf8(std::u16string_view text);

// Replaces the first "%s" of a message template with the argument, the way the
// program's fixed error texts are filled in.
String TextFormat(std::u16string_view format, std::u16string_view argument);

// `text` without the blanks and control characters at its two ends, as the
// program trims paths and link targets typed or chosen by the user.
String TextTrimmed(std::u16string_view text);

// UTF-16 from UTF-8 (exception texts, browser profile files); malformed
// bytes become U+FFFD.
String TextFromUtf8(std::string_view text);

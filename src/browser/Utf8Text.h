// UTF-8 to UTF-16, for the browsers' profile files, which Firefox writes in
// UTF-8 whatever the system's ANSI code page is.
#pragma once

#include <string_view>

#include "platform/Text.h"

// Malformed or truncated sequences become U+FFFD; nothing is dropped silently.
String TextFromUtf8(std::string_view bytes);

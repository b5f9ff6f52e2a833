// Whether a path is a reparse point, such as a directory symbolic link.
#pragma once

#include "platform/Text.h"

// A path that does not exist counts as one: its attributes read as all bits
// set. Callers rely on that to make a link where there is nothing yet.
bool IsReparsePoint(const String& path);

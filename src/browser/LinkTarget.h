// Where a directory symbolic link points, read from its reparse record. The
// Chrome cache and the search index are moved with such links.
#pragma once

#include "platform/Text.h"

// The link's print name, or empty when the path cannot be opened or holds no
// reparse record.
String ReadLinkTarget(const String& path);

// The machine-wide TEMP and TMP variables in the system environment block,
// the Environment page's two rows. Values are read as stored, references
// such as %SystemRoot% unexpanded, and written as REG_EXPAND_SZ. The key is
// opened for writing even to read it: without administrator rights the page
// shows no folder rather than one it could not change.
#pragma once

#include <optional>

#include "platform/Text.h"

// The variable's folder, empty when the value is missing; nothing when the
// key cannot be opened for writing.
std::optional<String> ReadSystemTempFolder(const String& variable);
// Nothing is written when the key cannot be opened for writing.
void WriteSystemTempFolder(const String& variable, const String& folder);
